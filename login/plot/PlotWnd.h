#pragma once
// The story window: a black panel where narration lines appear one below
// another, or a dialogue panel where two portraits face each other under
// the speaker's name and line. Each line stays a fixed time on the game
// clock; the scene then ends through PlotSys.
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "shell/window/WindowRoot.h"
#include "tables/ConfigTables.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PlotWnd : public WindowRoot {
public:
    /// How long one line stays, in seconds of game time.
    static constexpr double kBlackLineSeconds = 1.5;
    static constexpr double kNormalLineSeconds = 2.5;
    /// The tint of the portrait that is not speaking.
    static constexpr engine::Color kListenerTint{0.3f, 0.3f, 0.3f, 1};

    engine::Node* BlackPlot = nullptr;
    engine::Node* BlackPlotContent = nullptr;
    engine::Node* NormalPlot = nullptr;
    engine::Image* RightCharacterImage = nullptr;
    engine::Image* LeftCharacterImage = nullptr;
    engine::Text* PlotNameText = nullptr;
    engine::Text* MessageText = nullptr;
    // Shown on the dialogue panel; lines advance by time alone.
    engine::Button* NextButton = nullptr;
    engine::Button* SkipButton = nullptr;

    /// The lines of the scene being played, by line number.
    OrderedMap<int, const ::PlotCfg*> PlotDic;
    /// The line being shown, from 1.
    int Order = 1;
    int PlotID = 0;

    /// Plays scene `id` as narration on the black panel.
    void PlayBlackPlot(int id);
    /// Plays scene `id` as a dialogue of portraits.
    void PlayNormalPlot(int id);

private:
    /// Takes the scene's lines and starts from line 1.
    void LoadPlot(int id);
    /// The row of the current line; null once the scene is over.
    const ::PlotCfg* CurrentRow() const;
    /// The narration line `Order`, reused from an earlier scene or added from its template.
    engine::Node* BlackLine();
    /// Tells everyone the scene is over and lets PlotSys finish it.
    void PlotOver();
    engine::Routine BlackPlotRoutine();
    engine::Routine NormalPlotRoutine();
    /// The speaker's portrait of `row` (`speaking`), or the other one.
    engine::Image* Portrait(const ::PlotCfg& row, bool speaking) const;
    /// Shows the speaker of `row` at full colour and dims the other portrait.
    void ShowSpeaker(const ::PlotCfg& row);
    /// Hides the portraits the line's QuitWay sends away.
    void QuitPortraits(const ::PlotCfg& row);
};
