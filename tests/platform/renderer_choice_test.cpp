// The renderer chosen before any window opens, from what the machine shows; and the
// GL_RENDERER names that say GL runs on the CPU.
#include "engine/platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each row goes through chooseRenderer() and is checked twice: the choice itself and a fragment of
// the reason given for it. What was asked for outranks the rest, as the Gpu row gets hardware with
// no device listed and the variable set to 1.
TEST(RendererChoice, FromTheDevicesTheEnvironmentAndWhatWasAskedFor) {
    using C = RendererChoice;
    struct Case {
        C asked;
        bool looked;
        std::vector<std::string> devices;
        // Text of LIBGL_ALWAYS_SOFTWARE as the environment holds it. The rows take 1, TRUE and yes
        // as a demand for software, while 0, false and 2 leave the choice to the devices.
        std::string alwaysSoftware;
        bool software;
        const char* why;  // a part of the reason
    };
    // The render node comes second, so the expected reason shows that the search passes over card0
    // instead of stopping at the first entry.
    const std::vector<std::string> intel{"/dev/dri/card0", "/dev/dri/renderD128"};
    const Case cases[] = {
        {C::Automatic, true, {}, "", true, "no GPU device"},                       // a container, Xvfb on a server
        {C::Automatic, true, {"/dev/dri/card0"}, "", true, "no GPU device"},       // simpledrm: a display, no 3D
        {C::Automatic, true, intel, "", false, "found /dev/dri/renderD128"},
        {C::Automatic, true, {"/dev/dri/by-path", "/dev/dri/renderD129"}, "", false, "found /dev/dri/renderD129"},
        {C::Automatic, true, {"/dev/dri/renderD"}, "", true, "no GPU device"},
        {C::Automatic, true, {"/dev/nvidia-caps", "/dev/nvidia-uvm", "/dev/nvidiactl"}, "", true, "no GPU device"},  // CUDA only
        {C::Automatic, true, {"/dev/nvidia0", "/dev/nvidiactl"}, "", false, "found /dev/nvidia0"},
        {C::Automatic, true, {"/dev/dxg"}, "", false, "found /dev/dxg"},            // WSL
        {C::Automatic, true, intel, "1", true, "LIBGL_ALWAYS_SOFTWARE=1"},
        {C::Automatic, true, intel, "TRUE", true, "LIBGL_ALWAYS_SOFTWARE=TRUE"},
        {C::Automatic, true, intel, "yes", true, "LIBGL_ALWAYS_SOFTWARE=yes"},
        {C::Automatic, true, intel, "0", false, "found"},
        {C::Automatic, true, intel, "false", false, "found"},
        {C::Automatic, true, intel, "2", false, "found"},                         // Mesa keeps the hardware too
        {C::Automatic, false, {}, "", false, "the default here"},                 // the web, other systems
        {C::Gpu, true, {}, "1", false, "asked for"},
        {C::Software, true, intel, "", true, "asked for"},
        {C::Software, false, {}, "", true, "asked for"},
    };
    for (const Case& c : cases) {
        GraphicsDevices found;
        found.looked = c.looked;
        found.devices = c.devices;
        found.alwaysSoftware = c.alwaysSoftware;
        const RendererDecision d = chooseRenderer(c.asked, found);
        // Only the last device goes into the label; rows sharing the intel list are told apart by
        // the variable and the asked value.
        const std::string label = (c.devices.empty() ? std::string("no device") : c.devices.back()) +
                                  " LIBGL_ALWAYS_SOFTWARE='" + c.alwaysSoftware + "' asked " +
                                  std::to_string(static_cast<int>(c.asked));
        EXPECT_EQ(d.software, c.software) << label;
        // A substring match, so the wording around the fragment may change without breaking the
        // row.
        EXPECT_NE(d.why.find(c.why), std::string::npos) << label << ": " << d.why;
    }
}

TEST(RendererChoice, SoftwareRasterizersAreToldByTheirGlRenderer) {
    // Wrapped names count too: in the zink entry llvmpipe stands inside the parentheses, so a
    // comparison with the start of the name would miss it.
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                            "zink (llvmpipe (LLVM 15.0.6, 256 bits))", "D3D12 (Microsoft Basic Render Driver)",
                            "GDI Generic", "Apple Software Renderer"})
        EXPECT_TRUE(isSoftwareRasterizer(cpu)) << cpu;
    // These guard against too wide a match. The AMD name contains LLVM 15.0.6 just as llvmpipe's
    // does, and D3D12 stands in both lists, so neither word alone may decide.
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                            "AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
                            "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "virgl (Mesa Intel(R) UHD Graphics 620)",
                            "V3D 4.2", "D3D12 (NVIDIA GeForce RTX 3060)", ""})
        EXPECT_FALSE(isSoftwareRasterizer(gpu)) << gpu;
}

}  // namespace
}  // namespace engine
