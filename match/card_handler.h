// One card of the memory match board. Pressed, it has the board decide the turn and
// turns face up in two quarter turns about its vertical axis: the back narrows to an
// edge, then the face widens from the edge. The face child turns against the card in
// the first half, so it rests unmirrored when the card has turned half round. Closing
// goes on in the same direction. The card is busy from the press until the board marks
// it idle or the closing ends, so it cannot be pressed twice.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace match {

class GameManager;
class CardHandler : public engine::Behaviour {
public:
    engine::Handle<GameManager> manager;  // set in the editor

    void OnMouseDown() override { OnMouseClick(); }  // the card's collider was pressed

    void OnMouseClick();             // ignored while busy or while the board's turn lock is set
    void CreateAnimation();          // opens the card
    void OnCreateAnimComplete();     // the board judges the card
    void OnAnimComplete();           // edge-on: the face comes to the front, second quarter turn
    void ToggleAnimVariable();       // idle: takes presses again
    void ResetAnimation();           // closes the card, starting 0.8 s later
    void OnRestAnimationComplete();  // edge-on: the back comes to the front, last quarter turn
    void OnResetAnimTotalComplete(); // closed and idle

    bool busy() const { return isAnimatig; }

    const engine::MethodTable& methods() const override;

private:
    engine::SpriteRenderer* back() const;
    engine::SpriteRenderer* face() const;
    void showFace(bool faceUp) const;

    bool isAnimatig = false;
};

}  // namespace match
