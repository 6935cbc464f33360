// Small helpers for the platform tests: a scratch folder and a made-up WAV clip.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform_test {

// One folder per process and call: ctest runs each test in its own process, in parallel.
inline std::filesystem::path scratchDir(const std::string& name) {
    static int calls = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("chalkdots_platform_" + name + "_" + std::to_string(getpid()) + "_" + std::to_string(++calls));
    std::filesystem::create_directories(dir);
    return dir;
}

// A mono 16-bit 22.05 kHz sine of `seconds`.
inline void writeWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> data(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(samples * 2));
}

}  // namespace platform_test
