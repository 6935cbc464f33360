// The four practice steps of a character, on a tracing scene's camera beside its
// controller, when a grown-up has turned PRACTICE_STEPS on (the scene adds it then only):
//   1 watch   a pen draws each stroke in order and direction, numbered, with an arrow;
//             the tick button skips ahead
//   2 trace   the controller's own dot-to-dot play and reveal, then step 3 on the letter
//   3 fade    a faint outline and the numbered starts; each stroke judged at its lift
//   4 write   the writing lines only; the letter judged 1.5 s after the last lift or at
//             the tick; passed: the reveal and the next letter; not passed: the stroke
//             that was wrong drawn over the ink, "try again", back to step 3 (to step 2
//             after three in a row)
// A character starts at the first step it has not passed (all passed: step 4). Every
// step is announced with a "step" line in the event log, every judgement a "verdict".
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "catalogue/characters.h"
#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "tracing/practice/checker.h"
#include "tracing/practice/practice_settings.h"
#include "tracing/practice/progress.h"

namespace tracing {
class GameController;
}

namespace tracing::practice {

class PracticePlay : public engine::Behaviour {
public:
    // --- set by the scene
    PracticeSettings settings;
    engine::ObjectHandle doneButton;                 // "Btn_Done", shown in steps 1 and 4
    engine::ObjectHandle letterGrid;                 // while it is open the tick button hides
    std::vector<engine::ObjectHandle> gridLabels;    // the steps passed, one label a grid cell
    const engine::Sprite* pen = nullptr;             // its tip is its pivot
    const engine::Sprite* arrow = nullptr;           // pointing right
    std::vector<const engine::Sprite*> numbers;      // "1".."4" for the strokes' starts
    const engine::AudioClip* tryAgain = nullptr;

    // --- the controller's hooks
    void letterChanged();          // a letter was set up (new, or again): choose the step, announce it
    float outlineAlpha() const;    // how strongly the outline shows in the current step
    bool takeOverAfterOutline();   // the outline is in: false lets the controller lay the dots (step 2)
    bool ownsTouches() const { return step_ != 2; }
    bool staysAfterReveal();       // the reveal is over: true keeps the letter (step 2 goes on to 3)
    void restartStep() { pending_ = step_; }

    void Done();                   // the tick button
    int step() const { return step_; }
    int strokeDue() const { return due_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    GameController* controller() const;
    Category category() const;
    int index() const;
    LetterStrokes model() const;
    ProgressStore* progress() const;

    void beginStep(int step);      // within the letter: clears, announces, shows, starts
    void startStepPlay();
    void announce();
    void clearAll();
    void showLines();
    void showMarkers(bool all);
    void showDoneButton(bool shown);
    void setOutlineAlpha(float alpha);
    void refreshGrid();

    // ink
    engine::GameObject& newLine(const char* name, engine::Color color, float width, int order);
    void startInk(engine::Vec3 w);
    void extendInk(engine::Vec3 w);
    void lift();
    void judgeStrokeNow(const InkStroke& stroke);
    void judgeLetterNow();
    void writeVerdict(int step, int stroke, const Verdict& verdict);
    bool onTheLetter(engine::Vec3 w) const;

    // the pen drawing a model stroke: advanced a frame at a time by the routines
    void penStart(int stroke, engine::Color color);
    bool penStep(float speed);  // false when the stroke is drawn
    void penHide();
    void showStart(int stroke);  // its number and arrow, as the pen gets there
    void watchOver();            // the ink goes; the watch counts as passed

    engine::Routine WatchRoutine();
    engine::Routine CorrectionRoutine(int stroke);
    engine::Routine PulseRoutine(int stroke);
    engine::Routine FadeAwayRoutine(engine::ObjectHandle line);
    engine::Routine NextStepRoutine(int step, float delay);

    int step_ = 1;
    std::optional<int> pending_;       // the step the next letterChanged keeps
    int lastIndex_ = -1;
    std::string lastCategory_;
    int failsInRow_ = 0;               // step-4 tries not passed, in a row, on this letter
    int due_ = 0;                      // step 3: the stroke to draw next
    bool accepting_ = false;           // steps 3 and 4: touches make ink
    bool drawing_ = false;
    double tryStart_ = -1;             // game time of the try's first touch
    std::optional<double> judgeAt_;    // step 4: when the letter is judged
    Ink ink_;                          // step 4: the try so far; step 3: the stroke being drawn
    engine::ObjectHandle currentInk_;
    std::vector<engine::ObjectHandle> inkLines_, lines_, markers_;  // markers_: number, arrow per stroke
    engine::ObjectHandle penObject_, penInk_;
    std::vector<engine::Vec3> penPath_;
    float penDone_ = 0, penLength_ = 0;
    bool doneWanted_ = false;
    engine::RoutineId pulse_ = 0;
    bool pulsing_ = false;
    std::shared_ptr<ProgressStore> ownProgress_;  // when no one offers the run's store (shared: components copy)
};

}  // namespace tracing::practice
