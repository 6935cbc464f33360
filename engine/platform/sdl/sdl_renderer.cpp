#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/failure.h"
#include "engine/platform/sdl/text_layout.h"

namespace engine {
namespace {

constexpr std::uint64_t kTextKeepFrames = 300;      // about 5 s at 60 frames a second
constexpr std::uint64_t kPictureKeepFrames = 1200;  // about 20 s: a letter's pictures outlive its reveal

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color toSdlColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetDir, std::string fontFile)
    : renderer_(renderer), assetDir_(std::move(assetDir)), fontFile_(std::move(fontFile)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

void SdlRenderer::present(const DrawList& frame) {
    draw(frame);
    show();
}

void SdlRenderer::show() { SDL_RenderPresent(renderer_); }

void SdlRenderer::draw(const DrawList& frame) {
    ++frame_;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Color bg = toSdlColor(frame.view.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : frame.items) {
        if (item.kind == DrawItem::Kind::Text) drawText(item, height);
        else drawTriangles(item, frame.view, width, height);
    }
    if (frame_ % 60 == 0) {
        evictTexts();
        evictPictures();
    }
}

// World units to pixels: the view is 2*halfHeight units high whatever the window's
// shape, centred on the camera; the width follows the aspect ratio. SDL's y points down.
void SdlRenderer::drawTriangles(const DrawItem& item, const View& view, int width, int height) {
    if (item.vertices.empty()) return;
    // Wholly transparent (a picture waiting to fade in): nothing shows, nothing is loaded.
    if (std::all_of(item.vertices.begin(), item.vertices.end(), [](const DrawVertex& v) { return v.color.a <= 0; })) return;
    SDL_Texture* tex = nullptr;
    if (item.sprite && !item.sprite->file.empty()) {
        tex = texture(*item.sprite);
        if (!tex) return;
    }
    float w = static_cast<float>(width), h = static_cast<float>(height);
    bool world = item.space == DrawSpace::World;
    float scale = view.halfHeight > 0 ? h / (2 * view.halfHeight) : 1;
    scratch_.resize(item.vertices.size());
    for (std::size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& v = item.vertices[i];
        SDL_Vertex& out = scratch_[i];
        if (world) {
            out.position = {(v.position.x - view.center.x) * scale + w / 2,
                            h / 2 - (v.position.y - view.center.y) * scale};
        } else {
            out.position = {v.position.x, h - v.position.y};
        }
        out.color = toSdlColor(v.color);
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    if (tex && item.kind == DrawItem::Kind::Quad && scratch_.size() == 6) {
        copyQuad(tex);
        return;
    }
    std::size_t count = scratch_.size() - scratch_.size() % 3;
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(count), nullptr, 0);
}

// A textured upright quad is copied as a rectangle: SDL's software renderer maps large,
// partly off-screen triangles wrongly, and a copy is cheaper anyway. Its corners 0 and 2
// are opposite (DrawItem::Kind::Quad).
void SdlRenderer::copyQuad(SDL_Texture* tex) {
    const SDL_Vertex& a = scratch_[0];
    const SDL_Vertex& c = scratch_[2];
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return;
    float u0 = std::min(a.tex_coord.x, c.tex_coord.x), u1 = std::max(a.tex_coord.x, c.tex_coord.x);
    float v0 = std::min(a.tex_coord.y, c.tex_coord.y), v1 = std::max(a.tex_coord.y, c.tex_coord.y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                 static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                 static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw))),
                 static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th)))};
    float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
    float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return;  // nothing to see
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // The picture is mirrored where its u (or v) runs against the screen's x (or y).
    bool flipX = (c.position.x - a.position.x) * (c.tex_coord.x - a.tex_coord.x) < 0;
    bool flipY = (c.position.y - a.position.y) * (c.tex_coord.y - a.tex_coord.y) < 0;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(tex, a.color.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void SdlRenderer::drawText(const DrawItem& item, int height) {
    int size = std::max(1, static_cast<int>(std::lround(item.fontSize)));
    TTF_Font* f = font(size);
    if (!f) return;
    auto measure = [f](std::string_view s) {
        int w = 0;
        std::string line(s);
        if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, nullptr) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    float lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    float boxTop = static_cast<float>(height) - item.boxMax.y;  // the box in SDL's y-down pixels
    for (const PlacedText& piece : layoutText(item, lineHeight, measure)) {
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        CachedText* t = text(size, piece.text);
        if (!t) continue;
        float x0 = std::round(item.boxMin.x + piece.x), y0 = std::round(boxTop + piece.top);
        float x1 = x0 + static_cast<float>(t->width), y1 = y0 + static_cast<float>(t->height);
        auto stamp = [&](float dx, float dy, SDL_Color c) {
            SDL_Vertex quad[6] = {{{x0 + dx, y0 + dy}, c, {0, 0}}, {{x1 + dx, y0 + dy}, c, {1, 0}},
                                  {{x1 + dx, y1 + dy}, c, {1, 1}}, {{x0 + dx, y0 + dy}, c, {0, 0}},
                                  {{x1 + dx, y1 + dy}, c, {1, 1}}, {{x0 + dx, y1 + dy}, c, {0, 1}}};
            SDL_RenderGeometry(renderer_, t->texture, quad, 6, nullptr, 0);
        };
        // An outline: the letters stamped in its colour all around, then the letters on top.
        if (piece.outline.a > 0 && item.outlineWidth > 0) {
            const float w = item.outlineWidth, d = w * 0.7071f;
            const float ring[8][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
            for (const auto& o : ring) stamp(o[0], o[1], toSdlColor(piece.outline));
        }
        stamp(0, 0, toSdlColor(piece.color));
    }
}

SDL_Texture* SdlRenderer::texture(const Sprite& sprite) {
    auto it = textures_.find(sprite.key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        it->second.ahead = false;
        return it->second.texture;
    }
    SDL_Texture* tex = upload(sprite, decoder_ ? decoder_->take(sprite.key) : nullptr);
    textures_.emplace(sprite.key, CachedPicture{tex, frame_, false});
    return tex;
}

SDL_Texture* SdlRenderer::upload(const Sprite& sprite, SDL_Surface* decoded) {
    std::string path = assetDir_ + "/" + sprite.file;
    SDL_Texture* tex = nullptr;
    if (decoded) {
        tex = SDL_CreateTextureFromSurface(renderer_, decoded);
        SDL_FreeSurface(decoded);
    }
    if (!tex) tex = IMG_LoadTexture(renderer_, path.c_str());
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // The index's size decides the picture's size on screen: a wrong one is said once.
        int w = 0, h = 0;
        if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0 && (w != sprite.width || h != sprite.height) &&
            warnedSizes_.insert(sprite.key).second)
            logWarning("picture " + path + " is " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels, but the asset index says " + std::to_string(sprite.width) + "x" +
                       std::to_string(sprite.height) + "; it is drawn at the index's size");
    } else {
        logWarning("cannot load picture " + path + ": " + IMG_GetError());
    }
    return tex;
}

void SdlRenderer::uploadDecoded() {
    if (!decoder_) return;
    for (auto& [sprite, surface] : decoder_->takeReady()) {
        // One that would not decode is left to its first draw, which says why.
        if (!surface || textures_.count(sprite->key)) {
            SDL_FreeSurface(surface);
            continue;
        }
        SDL_Texture* tex = upload(*sprite, surface);
        textures_.emplace(sprite->key, CachedPicture{tex, frame_, tex != nullptr});
    }
    if (!decoder_->allTaken()) return;
    decoder_.reset();
#ifdef __GLIBC__
    // The decoding thread's own malloc arena held every picture once; give its pages back.
    malloc_trim(0);
#endif
}

TTF_Font* SdlRenderer::font(int pixelSize) {
    ++fontUse_;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        it->second.lastUsed = fontUse_;
        return it->second.font;
    }
    if (face_.empty()) {
        if (SDL_RWops* file = SDL_RWFromFile(fontFile_.c_str(), "rb")) {
            const Sint64 size = SDL_RWsize(file);
            if (size > 0) {
                face_.resize(static_cast<std::size_t>(size));
                if (SDL_RWread(file, face_.data(), 1, face_.size()) != face_.size()) face_.clear();
            }
            SDL_RWclose(file);
        }
    }
    TTF_Font* f = face_.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(face_.data(), static_cast<int>(face_.size())), 1, pixelSize);
    if (!f) logWarning("cannot open font " + fontFile_ + ": " + TTF_GetError());  // kept as nullptr: said once
    if (fonts_.size() >= kMaxFontSizes) {  // the least recently used size goes
        int oldestSize = 0;
        std::uint64_t oldestUse = UINT64_MAX;
        TTF_Font* oldestFont = nullptr;
        for (const auto& [size, open] : fonts_)
            if (open.lastUsed < oldestUse) {
                oldestUse = open.lastUsed;
                oldestSize = size;
                oldestFont = open.font;
            }
        if (oldestFont) TTF_CloseFont(oldestFont);
        fonts_.erase(oldestSize);
    }
    fonts_.emplace(pixelSize, OpenFont{f, fontUse_});
    return f;
}

void SdlRenderer::releaseAllButLastDrawn() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && it->second.lastUsed != frame_ && !it->second.ahead) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed != frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::releasePicturesNotIn(const DrawList& next) {
    std::unordered_set<std::string_view> shown;
    for (const DrawItem& item : next.items)
        if (item.sprite) shown.insert(item.sprite->key);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && !it->second.ahead && !shown.count(it->first)) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::CachedText* SdlRenderer::text(int pixelSize, const std::string& line) {
    std::string key = std::to_string(pixelSize) + ":" + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font(pixelSize), line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        CachedText t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, 0};
        SDL_FreeSurface(surface);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::evictTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::evictPictures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && frame_ - it->second.lastUsed > kPictureKeepFrames && !it->second.ahead) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::saveScreenshot(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) logWarning("cannot write screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
