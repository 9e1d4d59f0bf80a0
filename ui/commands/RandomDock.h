// The dock behind the RANDOM dock and the RESET panel: a title, part chips, quick keys, for RANDOM an AMOUNT
// slider, a text line and the go, close and ORIGINAL keys. It changes nothing itself: its keys call the owner, who
// writes what happened into the text line. Its ticks and amount travel as one short state string. Message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace orvo::torven::ui
{
class RandomDock : public juce::Component
{
public:
    // One part chip: the part's name (also the chip's text) and its tooltip.
    struct Chip
    {
        juce::String part;
        juce::String tip;
    };

    // A quick key and the parts it ticks.
    struct Quick
    {
        juce::String label;
        juce::StringArray parts;
    };

    // The texts of one dock; random adds AMOUNT and ORIGINAL.
    struct Words
    {
        juce::String title;
        juce::String goText;
        juce::String closeText;
        juce::String goTip;
        juce::String closeTip;
        juce::String hint;
        bool random = false;
        // The close key once the go key has changed something, which closing keeps (empty: it stays as it was).
        juce::String keptCloseText = {};
        juce::String keptCloseTip = {};
    };

    RandomDock (std::vector<Chip> chips, std::vector<Quick> quicks, const juce::StringArray& ticked, Words words);
    ~RandomDock() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // Hands the ticked parts, in chip order, and the amount 0..1 to onGo; with nothing ticked, nothing.
    void go();
    // Shows the ORIGINAL key after a roll, as BACK TO RANDOM while the original is shown. Cheap when unchanged.
    void setOriginalState (bool hasRoll, bool showingOriginal);
    // The owner made a change that closing the dock keeps: the close key says so from now on.
    void showCloseKeeps();
    // Ticks exactly the chips named in parts (compared exactly), without click notifications.
    void tickOnly (const juce::StringArray& parts);

    // "60|KICK SNARE HATS": the amount, then the ticked parts in chip order.
    juce::String getState() const;
    // Restores a state string. Without "|" nothing changes; the amount saturates at 0..100 and reads 60 when it
    // holds no digits; unknown or empty part names tick nothing.
    void setState (const juce::String& state);

    int getNumChips() const noexcept { return (int)chips.size(); }
    juce::StringArray tickedParts() const;
    juce::TextButton* chipFor (const juce::String& part) const;
    juce::TextButton* quickKeyFor (const juce::String& label) const;

    // The result line the owner writes; empty shows the hint.
    void setTextLine (const juce::String& text);
    const juce::String& getTextLine() const noexcept { return textLine; }
    // Where the text line is drawn: beside the bottom keys, centred on them, room for three lines.
    juce::Rectangle<int> textLineArea() const;
    bool isWide() const noexcept { return wide; }

    // "SUBTLE" below 25, "MILD" below 50, "BOLD" below 80, else "WILD".
    static juce::String amountWord (int amount);
    // The amount a state string holds before its "|", saturated at 0..100; 60 when it holds no digits.
    static int amountFromState (const juce::String& text);

    static constexpr int defaultAmount = 60;

    std::function<void (const juce::StringArray&, float)> onGo;
    std::function<void()> onClose;
    std::function<void()> onOriginal;

    juce::TextButton goKey{"ROLL"};
    juce::TextButton closeKey{"CLOSE"};
    juce::TextButton originalKey{"ORIGINAL"};
    juce::Slider amount;

private:
    struct PartKey
    {
        std::unique_ptr<juce::TextButton> key;
        juce::String part;
    };
    struct QuickKey
    {
        std::unique_ptr<juce::TextButton> key;
        juce::StringArray parts;
    };

    void updateGoKey();

    std::vector<PartKey> chips;
    std::vector<QuickKey> quickKeys;
    juce::String textLine;
    Words words;
    bool wide = true;
    int shownOriginalState = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDock)
};
} // namespace orvo::torven::ui
