// Which SDL renderer draws the game: the GPU's where the machine has one, SDL's own
// software renderer where GL could only be a software rasterizer (Mesa's llvmpipe and
// the like): there, drawing in software is both lighter (about 90 MB) and cheaper on the CPU.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RendererChoice {
    Automatic,  // the GPU where there is one (below)
    Gpu,        // the GPU renderer whatever the machine shows (software if none opens)
    Software,   // SDL's software renderer
};

// What the machine shows before any window opens.
struct GraphicsDevices {
    bool looked = false;                // false where nothing can be told beforehand
    std::vector<std::string> devices;   // device files the program may open (/dev/dri/..., /dev/nvidia..., /dev/dxg)
    std::string alwaysSoftware;         // LIBGL_ALWAYS_SOFTWARE ("" when unset)
};

struct RendererDecision {
    bool software = false;
    std::string why;  // for the start-up line: "no GPU device (...)", "/dev/dri/renderD128"...
};

// Made before any GL context exists: a context opened only to read its GL_RENDERER has
// already cost its memory (renderer_choice.cpp says how the devices tell).
RendererDecision chooseRenderer(RendererChoice asked, const GraphicsDevices& found);

// The devices under /dev that the program can read and write, and the environment.
// Not on Linux: looked = false.
GraphicsDevices probeGraphicsDevices();

// GL_RENDERER names a rasterizer that runs on the CPU ("llvmpipe (LLVM 15.0.6, 256 bits)").
// A GPU renderer can turn out to be one all the same (Xvfb on a machine with a GPU, a
// virtual GPU without 3D); the platform then leaves it for software unless the GPU was asked for.
bool isSoftwareRasterizer(std::string_view glRenderer);

}  // namespace engine
