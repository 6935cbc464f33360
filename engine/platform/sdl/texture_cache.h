// The textures a frame draws with: pictures by Sprite::key, rendered text lines, the font
// at each size, and pictures stretched for the software renderer's clipped copies.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/picture_decoder.h"
#include "engine/render/draw_list.h"

namespace engine {

class TextureCache {
public:
    static constexpr std::size_t kMaxFontSizes = 12;

    TextureCache(SDL_Renderer* renderer, std::string assetDir, std::string fontFile);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // ---- Frames: what is used counts by them ----
    void nextFrame() { ++frame_; }
    std::uint64_t frame() const { return frame_; }

    // ---- Pictures ----
    // Loaded from <assetDir>/<Sprite::file> on first use (or taken from the decoder);
    // nullptr when it will not load (said once, not tried again).
    SDL_Texture* picture(const Sprite& sprite);
    void touchPicture(const std::string& key);  // on screen: in use
    void decodeAhead(std::unique_ptr<PictureDecoder> decoder) { decoder_ = std::move(decoder); }
    void uploadDecoded();

    // ---- Text ----
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);  // nullptr: the face will not open (said once)

    // ---- Files that changed under it ----
    // The asset files were written again (a page's later package: the whole font over the
    // menu's cut of it, whole pictures over their half-size stand-ins, files that were
    // missing). The face is read again at the next text, every text is rendered again with
    // it, the pictures of the `rewritten` files (Sprite::file) are loaded again at their next
    // draw, and a picture or face that would not load is tried again: nothing stays blank,
    // or as it was before.
    void assetFilesChanged(const std::vector<std::string>& rewritten);
    const Text* text(int pixelSize, const std::string& line);  // white; nullptr: cannot be rendered

    // ---- Stretched copies ----
    // `from` of `tex` stretched to w x h as SDL's software renderer stretches a scaled copy
    // (no blending); one per picture and size drawn at in this frame. nullptr: not made.
    SDL_Texture* stretched(SDL_Texture* tex, const SDL_Rect& from, int w, int h);
    void dropUnusedStretched();  // those not used for a second

    // ---- Letting go ----
    void releaseAllButUsedThisFrame();  // pictures decoded ahead and not yet drawn stay
    void releasePicturesNotIn(const DrawList& next);
    void evict();  // texts unused for a few seconds, pictures for about 20 s

    std::size_t pictures() const { return textures_.size(); }
    std::size_t texts() const { return texts_.size(); }
    std::size_t openFontSizes() const { return fonts_.size(); }

private:
    struct CachedPicture {
        SDL_Texture* texture = nullptr;  // nullptr: the file failed to load (not tried again)
        std::uint64_t lastUsed = 0;
        bool ahead = false;              // uploaded before its first draw: kept until then
        std::string file;                // Sprite::file
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct Stretched {
        SDL_Texture* from = nullptr;
        SDL_Rect src{};
        SDL_Texture* texture = nullptr;  // of the size it is drawn at
        std::uint64_t used = 0;
    };

    SDL_Texture* upload(const Sprite& sprite, SDL_Surface* decoded);  // frees `decoded`; nullptr: loads the file
    void destroy(SDL_Texture* tex);  // a picture's or text's, with its stretched copies

    SDL_Renderer* renderer_;
    std::string assetDir_;
    std::string fontFile_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, CachedPicture> textures_;  // by Sprite::key
    std::unique_ptr<PictureDecoder> decoder_;
    std::unordered_set<std::string> warnedSizes_;              // keys whose size was said to be wrong
    std::vector<char> face_;                                   // the font file, read once
    std::unordered_map<int, OpenFont> fonts_;                  // by pixel size, at most kMaxFontSizes
    std::uint64_t fontUse_ = 0;
    bool fontFailed_ = false;
    std::unordered_map<std::string, Text> texts_;              // by size + text
    std::vector<Stretched> stretched_;
};

}  // namespace engine
