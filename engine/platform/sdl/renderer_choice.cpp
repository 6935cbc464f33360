#include "engine/platform/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dirent.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "/dev/nvidia0" leaves "0" after "/dev/nvidia" and passes; "/dev/nvidiactl" leaves "ctl" and
// fails. The bare prefix is refused by the size test, since all_of is true for an empty range.
bool digitsAfter(std::string_view text, std::string_view prefix) {
    if (!startsWith(text, prefix) || text.size() == prefix.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A device through which GL reaches hardware. /dev/nvidiactl alone is NVIDIA's control
// node, /dev/dri/card* a display (simpledrm has no 3D at all): neither draws.
bool drawsIn3d(std::string_view device) {
    return digitsAfter(device, "/dev/dri/renderD") || digitsAfter(device, "/dev/nvidia") || device == "/dev/dxg";
}

// As Mesa reads its boolean variables: anything but these leaves the default (hardware).
bool mesaTrue(const std::string& value) {
    const std::string v = lower(value);
    return v == "1" || v == "true" || v == "y" || v == "yes";
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// A missing or unreadable directory adds nothing. Names are sorted because readdir promises no
// order, and the first match ends up in the decision's text.
void addOpenable(const std::string& dir, bool (*wanted)(std::string_view), std::vector<std::string>& into) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        const std::string path = dir + "/" + e->d_name;
        if (e->d_name[0] != '.' && wanted(e->d_name) && access(path.c_str(), R_OK | W_OK) == 0) into.push_back(path);
    }
    closedir(d);
    std::sort(into.begin(), into.end());
}
#endif

}  // namespace

// Drawing in software where GL would run on the CPU anyway needs no LLVM and no GL
// context (about 90 MB less) and is cheaper than a GPU emulated on the CPU. On Linux, GL
// runs on hardware only through a device the program can open, the way Mesa's loader finds
// one: a DRM render node (/dev/dri/renderD*), NVIDIA's own driver (/dev/nvidiactl,
// /dev/nvidia0...), or WSL's GPU (/dev/dxg). A card node alone (/dev/dri/card0, e.g.
// simpledrm) draws nothing in 3D. LIBGL_ALWAYS_SOFTWARE, read as Mesa reads it, asks for
// software whatever is found. Elsewhere (the web, other systems) nothing can be told
// beforehand: the GPU.
RendererDecision chooseRenderer(RendererChoice asked, const GraphicsDevices& found) {
    if (asked == RendererChoice::Software) return {true, "asked for"};
    if (asked == RendererChoice::Gpu) return {false, "asked for"};
    if (!found.looked) return {false, "the default here"};
    if (mesaTrue(found.alwaysSoftware)) return {true, "LIBGL_ALWAYS_SOFTWARE=" + found.alwaysSoftware};
    for (const std::string& device : found.devices)
        if (drawsIn3d(device)) return {false, "found " + device};
    return {true, "no GPU device to open (/dev/dri/renderD*, /dev/nvidia0, /dev/dxg): GL would run on the CPU"};
}

GraphicsDevices probeGraphicsDevices() {
    GraphicsDevices found;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    found.looked = true;
    if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE")) found.alwaysSoftware = v;
    std::vector<std::string> dri, dev;
    // Takes every openable node, cards included; drawsIn3d() sorts them out later.
    addOpenable("/dev/dri", [](std::string_view) { return true; }, dri);
    addOpenable("/dev", [](std::string_view name) { return startsWith(name, "nvidia") || name == "dxg"; }, dev);
    found.devices = std::move(dri);
    found.devices.insert(found.devices.end(), dev.begin(), dev.end());
#endif
    return found;
}

// Matches lower-case fragments anywhere in the name, so "llvmpipe (LLVM 15.0.6, 256 bits)" is
// caught by "llvmpipe" whatever the version.
bool isSoftwareRasterizer(std::string_view glRenderer) {
    const std::string name = lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer",
                            "basic render driver", "gdi generic"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace engine
