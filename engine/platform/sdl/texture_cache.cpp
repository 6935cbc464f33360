/*
 * Makes SDL textures for pictures and lines of text when they are first asked for, and keeps them
 * with open font sizes and stretched copies of pictures. Each use stamps an entry with the current
 * frame, and the release and evict passes judge by that stamp. Pictures decoded ahead on a thread
 * become textures in uploadDecoded() or, if a draw comes first, in picture(). Stretched copies are
 * tied to their source texture's address, so outside the destructor a picture or text goes through
 * destroy(), which drops its copies first.
 */
#include "engine/platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/failure.h"

namespace engine {
namespace {

constexpr std::uint64_t kTextKeepFrames = 300;       // about 5 s at 60 frames a second
constexpr std::uint64_t kPictureKeepFrames = 1200;   // about 20 s: a letter's pictures outlive its reveal
constexpr std::uint64_t kStretchedKeepFrames = 60;   // a picture that stops growing keeps one

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetDir, std::string fontFile)
    : renderer_(renderer), assetDir_(std::move(assetDir)), fontFile_(std::move(fontFile)) {}

// Fonts are closed here in the body, while face_ still exists, because an open font goes on
// reading from that memory. A picture or font entry may hold null for a failed load; a text entry
// never does.
TextureCache::~TextureCache() {
    for (Stretched& s : stretched_) SDL_DestroyTexture(s.texture);
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

// A failed load is stored as a null texture, so a missing file is tried and warned about once, not
// at every draw. The first use also clears the ahead mark, and from then on the picture ages like
// the others.
SDL_Texture* TextureCache::picture(const Sprite& sprite) {
    auto it = textures_.find(sprite.key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        it->second.ahead = false;
        return it->second.texture;
    }
    SDL_Texture* tex = upload(sprite, decoder_ ? decoder_->take(sprite.key) : nullptr);
    textures_.emplace(sprite.key, CachedPicture{tex, frame_, false, sprite.file});
    return tex;
}

void TextureCache::touchPicture(const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) it->second.lastUsed = frame_;
}

// Takes ownership of `decoded` and frees it whether or not the texture could be made. Without a
// surface, or when making the texture from it fails, the file is loaded directly.
SDL_Texture* TextureCache::upload(const Sprite& sprite, SDL_Surface* decoded) {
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
        // Half of it both ways is a stand-in (a page's first, smaller copy), not wrong.
        int w = 0, h = 0;
        // With 800x600 in the index, a 400x300 file passes silently while 400x600 warns. The
        // insert comes last in the condition, so a key is marked as warned only when its size
        // really is wrong.
        if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0 && (w != sprite.width || h != sprite.height) &&
            !(2 * w == sprite.width && 2 * h == sprite.height) && warnedSizes_.insert(sprite.key).second)
            logWarning("picture " + path + " is " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels, but the asset index says " + std::to_string(sprite.width) + "x" +
                       std::to_string(sprite.height) + "; it is drawn at the index's size");
    } else {
        logWarning("cannot load picture " + path + ": " + IMG_GetError());
    }
    return tex;
}

void TextureCache::uploadDecoded() {
    if (!decoder_) return;
    for (auto& [sprite, surface] : decoder_->takeReady()) {
        // One that would not decode is left to its first draw, which says why.
        if (!surface || textures_.count(sprite->key)) {
            // Reached also when a draw has already loaded the picture; the surface is then
            // surplus. Freeing a null surface does nothing.
            SDL_FreeSurface(surface);
            continue;
        }
        SDL_Texture* tex = upload(*sprite, surface);
        // The ahead mark shields a picture no frame has used yet from the release and evict
        // passes. A failed upload gets no mark, but its null entry stops further tries.
        textures_.emplace(sprite->key, CachedPicture{tex, frame_, tex != nullptr, sprite->file});
    }
    if (!decoder_->allTaken()) return;
    decoder_.reset();
#ifdef __GLIBC__
    // The decoding thread's own malloc arena held every picture once; give its pages back.
    malloc_trim(0);
#endif
}

// The face is read once; its sizes are opened on demand and the least recently used
// closed beyond kMaxFontSizes (animated text passes through many sizes).
TTF_Font* TextureCache::font(int pixelSize) {
    // Counts calls, not frames, so that sizes used within the same frame still have an order for
    // the eviction below.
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
                // A short read counts as no face at all. Since face_ is then empty, the next size
                // not yet in fonts_ tries the file again.
                if (SDL_RWread(file, face_.data(), 1, face_.size()) != face_.size()) face_.clear();
            }
            SDL_RWclose(file);
        }
    }
    // The stream reads face_ in place without copying it, so face_ must not change or be freed
    // while any size is open. The 1 hands the stream to the font, which closes it.
    TTF_Font* f = face_.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(face_.data(), static_cast<int>(face_.size())), 1, pixelSize);
    if (!f && !fontFailed_) {  // said once, not again at each size
        fontFailed_ = true;
        logWarning("cannot open font " + fontFile_ + ": " +
                   (face_.empty() ? std::string("the file is missing, empty or unreadable") : std::string(TTF_GetError())) +
                   "; text is not drawn");
    }
    // Sizes that failed to open take a slot too, hence the null check before closing. A font
    // pointer handed out earlier may be closed here, so callers should ask again rather than keep
    // it.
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

// Pictures go by file name, but every text and font size goes whatever was rewritten. The fonts
// must be closed before face_ is cleared, as they read from it.
void TextureCache::assetFilesChanged(const std::vector<std::string>& rewritten) {
    std::erase_if(textures_, [&](const auto& entry) {
        const CachedPicture& p = entry.second;
        if (std::find(rewritten.begin(), rewritten.end(), p.file) == rewritten.end()) return false;
        if (p.texture) destroy(p.texture);
        return true;
    });
    for (auto& [key, t] : texts_) destroy(t.texture);
    texts_.clear();
    for (auto& [size, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
    face_.clear();
    face_.shrink_to_fit();
    fontFailed_ = false;
    // Failed pictures are forgotten as well, even if their file is not in the list, so their next
    // draw tries to load them again.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.texture == nullptr; });
}

// The key is the size, a colon and the line: size 12 with "3" gives "12:3", size 1 with "23" gives
// "1:23", so the two cannot clash. Glyphs are rendered white and colour is no part of the key, so
// one texture serves a line in any colour. Failures are not stored and are tried again at the next
// call.
const TextureCache::Text* TextureCache::text(int pixelSize, const std::string& line) {
    std::string key = std::to_string(pixelSize) + ":" + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font(pixelSize), line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        Text t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, 0};
        SDL_FreeSurface(surface);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

// The stretched picture is kept while it is drawn at that size, so a still picture that
// damage meets (the letter's outline under the swaying pictures, in several tiles a frame)
// is stretched once, not in every tile of every frame.
SDL_Texture* TextureCache::stretched(SDL_Texture* tex, const SDL_Rect& from, int w, int h) {
    int pw = 0, ph = 0;
    for (Stretched& s : stretched_)
        if (s.from == tex && SDL_RectEquals(&s.src, &from) && SDL_QueryTexture(s.texture, nullptr, nullptr, &pw, &ph) == 0 &&
            pw == w && ph == h) {
            s.used = frame_;
            return s.texture;
        }
    // The same picture at another size before this frame: a growing picture keeps one.
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        // Copies used in this very frame stay, so a picture drawn at two sizes in one frame does
        // not throw out its own copy each time.
        if (it->from == tex && it->used != frame_) {
            SDL_DestroyTexture(it->texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* pre = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!pre) return nullptr;
    // The copy must hold the source's plain pixels. Tint and alpha are therefore neutral during
    // the copy, and blending is off so that alpha is written as it is instead of being mixed with
    // the new texture's undefined contents. All three are put back afterwards.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // The stretch can happen in the middle of a draw into another texture, so the current target
    // is remembered and restored.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, pre);
    SDL_RenderCopy(renderer_, tex, &from, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, blend);
    stretched_.push_back({tex, from, pre, frame_});
    return pre;
}

void TextureCache::dropUnusedStretched() {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        // A copy last used in frame 100 stays through frame 160 and goes at 161.
        if (frame_ - it->used > kStretchedKeepFrames) {
            SDL_DestroyTexture(it->texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies are found by the source's address. One left behind could be matched by a later texture
// that happens to get the same address, and the wrong picture would be drawn.
void TextureCache::destroy(SDL_Texture* tex) {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->from == tex) {
            SDL_DestroyTexture(it->texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_DestroyTexture(tex);
}

void TextureCache::releaseAllButUsedThisFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Null entries stay, so that a failed picture is not loaded and warned about again.
        if (it->second.texture && it->second.lastUsed != frame_ && !it->second.ahead) {
            destroy(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed != frame_) {
            destroy(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::releasePicturesNotIn(const DrawList& next) {
    // The views point into the keys of the sprites in `next`, which outlive this local set, so no
    // string is copied.
    std::unordered_set<std::string_view> shown;
    for (const DrawItem& item : next.items)
        if (item.sprite) shown.insert(item.sprite->key);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && !it->second.ahead && !shown.count(it->first)) {
            destroy(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// A long session must not keep every picture it ever showed.
void TextureCache::evict() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            destroy(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A picture last used in frame 100 goes at frame 1301. One decoded ahead has no age limit
        // until its first draw, however long its scene takes to come.
        if (it->second.texture && frame_ - it->second.lastUsed > kPictureKeepFrames && !it->second.ahead) {
            destroy(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
