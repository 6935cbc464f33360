/*
 * Makes the standard objects that scenes are built from: camera, sprites, background, canvas and
 * interface elements. The makers build on one another: a background is a sprite with a
 * view-filling part, and a button is an image, which is itself an element. Each returns a
 * reference to what it made, so the caller can go on adjusting it. Pictures and sounds are kept by
 * address and must outlive the objects that show or play them.
 */
#include "scenekit/building_blocks.h"

#include "engine/render/camera.h"
#include "engine/render/fill_view.h"
#include "scenekit/content.h"

namespace scenekit {

engine::GameObject& makeCamera(engine::World& world, engine::Color background, float minHalfWidth) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    // Objects need a z above -10 to stand in front of the camera; the popping play goes as near as
    // -9.5.
    camera.setPosition({0, 0, -10});
    auto& view = camera.AddComponent<engine::Camera>();
    view.orthographicSize = 5;
    view.minHalfWidth = minHalfWidth;
    view.backgroundColor = background;
    // The source gets no clip and stays quiet until something plays a sound through it.
    camera.AddComponent<engine::AudioSource>().playOnAwake = false;
    return camera;
}

engine::GameObject& makeSprite(engine::World& world, const std::string& name, const engine::Sprite& picture,
                               engine::Vec3 position, int sortingOrder, engine::GameObject* parent) {
    auto& o = world.createObject(name, parent);
    // Set after parenting and in world coordinates, so a parent's own position does not shift it.
    o.setPosition(position);
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = &picture;
    sprite.sortingOrder = sortingOrder;
    return o;
}

engine::GameObject& makeBackground(engine::World& world, const std::string& name, const engine::Sprite& picture) {
    // Far back at z 20 and with order -10, it stays behind sprites that use orders from 0 up.
    auto& o = makeSprite(world, name, picture, {0, 0, 20}, -10);
    o.AddComponent<engine::FillView>().anchorY = 0.05f;  // the ground stays in sight
    return o;
}

engine::GameObject& makeCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    auto& o = world.createObject(name);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.mode = engine::Canvas::Mode::Camera;
    // An element 90 canvas units wide therefore spans 2 world units.
    canvas.unitsPerWorldUnit = 45;
    canvas.sortingOrder = sortingOrder;
    return o;
}

engine::GameObject& makeElement(engine::World& world, const std::string& name, engine::GameObject& parent,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto& o = world.createObject(name, &parent);
    auto& e = o.AddComponent<engine::UIElement>();
    // With both anchors on one point the element does not stretch with its parent, and sizeDelta
    // is its actual size. Anchor {0.5, 0.5} with position {0, 0} puts it in the middle.
    e.anchorMin = e.anchorMax = anchor;
    e.sizeDelta = size;
    e.setAnchoredPosition(position);
    return o;
}

engine::Image& makeImage(engine::World& world, const std::string& name, engine::GameObject& parent,
                         const engine::Sprite& picture, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto& image = makeElement(world, name, parent, anchor, position, size).AddComponent<engine::Image>();
    image.sprite = &picture;
    // The size acts as a frame: a picture of another shape is fitted into it, not distorted.
    // sizeForHeight gives a size that matches the picture.
    image.preserveAspect = true;
    return image;
}

engine::Text& makeLabel(engine::World& world, const std::string& name, engine::GameObject& parent,
                        const std::string& text, float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size) {
    auto& label = makeElement(world, name, parent, anchor, position, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    // Otherwise a label lying over a button would take the presses meant for it.
    label.raycastTarget = false;
    return label;
}

engine::Button& makeButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                           const engine::Sprite& picture, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Handle<engine::AudioSource> clickSource) {
    auto& image = makeImage(world, name, parent, picture, anchor, position, size);
    // The button goes on the image's own object, so the picture is also the area that is pressed.
    auto& button = image.gameObject().AddComponent<engine::Button>();
    const engine::AudioClip* click = &sound("effects/button_click");
    // Both captures are copies because the function's locals are gone by the time of a press. The
    // source is looked up at each press, so if it has been destroyed the button still works,
    // silently.
    button.onClick.add([clickSource, click] {
        if (engine::AudioSource* source = clickSource.get()) source->PlayOneShot(click);
    });
    return button;
}

engine::Vec2 sizeForHeight(const engine::Sprite& picture, float height) {
    // The casts keep the fraction: 100 by 200 pixels gives 0.5, where whole numbers would give 0.
    // At height 50 that picture becomes 25 by 50. A picture without height counts as square.
    float aspect = picture.height > 0 ? static_cast<float>(picture.width) / static_cast<float>(picture.height) : 1;
    return {height * aspect, height};
}

}  // namespace scenekit
