// Puts a DrawList on the screen through SDL_Renderer: every triangle list goes to
// SDL_RenderGeometry, text through SDL_ttf.
//
// Colours: straight (not premultiplied) alpha with SDL's usual blend, as SDL_image and
// SDL_ttf deliver their pixels. A vertex colour multiplies the texture: white keeps the
// picture, alpha fades it. Text is rendered once in white and tinted per run the same way.
//
// Pictures load with SDL_image from <assetDir>/<Sprite::file> on first use and are cached
// by Sprite::key; a picture that will not load is reported once and not drawn. Pictures
// given to a PictureDecoder beforehand (decodeAhead) are taken from it instead, and
// uploadDecoded() makes textures of those decoded so far; such a texture stays until it
// has been drawn once, whatever scene comes before. Rendered
// text lines are cached by font size and text and dropped when unused for a few seconds.
// When a scene is gone its pictures and texts go too (releaseAllButLastDrawn). The face
// is read once; its sizes are opened on demand and the least recently used closed beyond
// kMaxFontSizes (animated text passes through many sizes).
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

class SdlRenderer : public Renderer {
public:
    // The font must exist (the platform checks before). Does not own `renderer`.
    SdlRenderer(SDL_Renderer* renderer, std::string assetDir, std::string fontFile);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void present(const DrawList& frame) override;  // draw + show
    void draw(const DrawList& frame);              // into the back buffer only
    void show();                                   // SDL_RenderPresent
    bool saveScreenshot(const std::string& file);  // the back buffer as PNG; false + warning on failure

    SDL_Renderer* sdl() const { return renderer_; }
    std::size_t cachedTextures() const { return textures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }
    std::size_t openFontSizes() const { return fonts_.size(); }

    // Lets go of every picture and text the last draw did not use: the platform calls it
    // after the first frame of a new scene.
    void releaseAllButLastDrawn();
    // Lets go of every picture `next` does not show, before drawing it: the old scene's
    // pictures are gone before the new one's load, so the two never take memory together.
    void releasePicturesNotIn(const DrawList& next);

    // Pictures a coming scene shows first, decoded from now on on a thread; `decoder`
    // has been started with their Sprite::key and path.
    void decodeAhead(std::unique_ptr<PictureDecoder> decoder) { decoder_ = std::move(decoder); }
    // Textures of the pictures decoded so far (on this, the renderer's, thread); the
    // decoder goes once it has given everything.
    void uploadDecoded();

    static constexpr std::size_t kMaxFontSizes = 12;

private:
    struct CachedPicture {
        SDL_Texture* texture = nullptr;  // nullptr: the file failed to load (not tried again)
        std::uint64_t lastUsed = 0;
        bool ahead = false;              // uploaded before its first draw: kept until then
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Texture* texture(const Sprite& sprite);
    SDL_Texture* upload(const Sprite& sprite, SDL_Surface* decoded);  // frees `decoded`; nullptr: loads the file
    TTF_Font* font(int pixelSize);
    CachedText* text(int pixelSize, const std::string& line);
    void copyQuad(SDL_Texture* tex);  // scratch_ holds an upright quad: drawn as a copy
    void drawTriangles(const DrawItem& item, const View& view, int width, int height);
    void drawText(const DrawItem& item, int height);
    void evictTexts();
    void evictPictures();  // pictures not drawn for a while: a long session must not keep them all

    SDL_Renderer* renderer_;
    std::string assetDir_;
    std::string fontFile_;
    std::unordered_map<std::string, CachedPicture> textures_;  // by Sprite::key
    std::unique_ptr<PictureDecoder> decoder_;
    std::unordered_set<std::string> warnedSizes_;              // keys whose size was said to be wrong
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::vector<char> face_;                                   // the font file, read once
    std::unordered_map<int, OpenFont> fonts_;                  // by pixel size, at most kMaxFontSizes
    std::uint64_t fontUse_ = 0;
    std::unordered_map<std::string, CachedText> texts_;        // by size + text
    std::vector<SDL_Vertex> scratch_;
    std::uint64_t frame_ = 0;
};

SDL_Color toSdlColor(Color c);  // 0..1 floats to bytes, clamped, rounded

}  // namespace engine
