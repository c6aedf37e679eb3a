#pragma once

#include "core/object/VekWeakReference.h"
#include "ui/VekCommandLineOutput.h"
#include "ui/VekUIControl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VekCommandLineController;
class VekDrawTextStyle;
class VekFont;
class VekStringU16;
class VekUIEditText;
class VekUIScrollView;

// What a console calls with each submitted line: the live handler (never null), the console and
// the line as 8-bit text.
using VekCommandLineAction =
    std::function<int32_t(VekObject* handler, VekObject* console, const std::string* line)>;

// A console: a scrolling column of output lines above a one-line input field. A line submitted
// with Return is echoed in the command style, kept in a history that Up and Down recall (newest
// first, at most HistoryLimit - 1 entries), and handed to the command handler, by default a
// controller's run, whose answer comes back through print. The last MaxLines output lines are
// kept. The handler is held weakly; a dead one is skipped. The input takes MaxInputLength units
// unless told otherwise. Hiding the console drops the input's focus and showing it focuses the
// input. Without a font the lines have no height. Owns the output scroll view and the input
// (also children); retains both text styles.
class VekUICommandLineView : public VekUIView, public VekCommandLineOutput {
public:
    static constexpr uint16_t HistoryLimit = 32;
    static constexpr uint32_t MaxLines = 32;
    static constexpr uint32_t MaxInputLength = 128;

    VekUICommandLineView();
    explicit VekUICommandLineView(uint32_t flags);
    ~VekUICommandLineView() override;

    // An output line in the output style, decoded with the escapes (VekTextEscapes).
    void print(const char* text, uint32_t entityFlags) override;
    // An output line in the command style (isCommand non-zero) or the output style; a null text
    // adds nothing. Past MaxLines the oldest line goes.
    void addLine(const VekStringU16* text, uint32_t isCommand);
    void addLine(const char* text, uint32_t escapes, uint32_t isCommand);
    void addLine(const VekStringU16* text);
    int32_t lineCount() const;
    void clearLines();

    // The controller's run receives the submitted lines; held weakly (null: no handler).
    void setCommandHandler(VekCommandLineController* controller);
    void setCommandHandler(VekObject* handler, VekCommandLineAction action);
    template <class T>
    void setCommandHandler(T* handler, int32_t (T::*member)(VekObject*, const std::string*)) {
        VekCommandLineAction action;
        if (member)
            action = [member](VekObject* live, VekObject* console, const std::string* line) {
                return (static_cast<T*>(live)->*member)(console, line);
            };
        setCommandHandler(handler, std::move(action));
    }

    // The input's font, given to every output line; the paddings follow its line height.
    void setFont(VekFont* font);
    // Borrowed (the input holds it); null when none.
    VekFont* font() const;
    // Null or the same style does nothing; else retained and given to the lines that had the
    // old one.
    void setOutputTextStyle(VekDrawTextStyle* style);
    void setCommandTextStyle(VekDrawTextStyle* style);
    // Borrowed (the console holds them); null when none.
    VekDrawTextStyle* outputTextStyle() const { return outputStyle_; }
    VekDrawTextStyle* commandTextStyle() const { return commandStyle_; }
    // The scale of the chosen styles (output, command, input), each non-zero to choose.
    void setTextScale(uint32_t output, uint32_t command, uint32_t input, float scale);

    void setInputText(const VekStringU16* text);
    void setInputText(const char* text, uint32_t escapes);
    void setMaxInputLength(uint32_t length);
    uint32_t maxInputLength() const;
    // Borrowed (the console owns them).
    VekUIEditText* inputField() const { return input_; }
    VekUIScrollView* outputScrollView() const { return output_; }

    // Submitted lines, newest first; borrowed, null past the count.
    const VekStringU16* historyEntry(uint32_t index) const;
    uint32_t historyCount() const { return uint32_t(history_.size()); }
    // -1 after a submit, else the entry shown in the input.
    int32_t historyPosition() const { return historyPosition_; }
    void clearHistory();

    // The input's line: into the history, echoed, handed to the handler (the console stays
    // alive while the handler runs, whatever it releases), then the input is cleared and the
    // output scrolled to its end.
    void submit();
    // Moves through the history (1 older, -1 newer) and shows the entry in the input with the
    // cursor at its end: 1; 0 with an empty history.
    int32_t historyStep(int32_t delta);
    // The input's action: Return submits and gives the focus back to the input; Up and Down
    // walk the history.
    int32_t onInputEvent(VekUIControl* control, uint32_t event, const void* data);

    // The input one line high at the bottom, the output above it.
    void layoutSubviews() override;
    void setHidden(int32_t value) override;
    // The command-line styles of the theme, with their fallbacks; recurse is not used.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;

private:
    void init();
    // The column of output lines; null only when it could not be made.
    VekUIView* column() const;
    // Gives the style to every line that has the old one.
    void restyleLines(VekDrawTextStyle* from, VekDrawTextStyle* to);

    VekUIScrollView* output_ = nullptr;
    VekUIEditText* input_ = nullptr;
    VekDrawTextStyle* outputStyle_ = nullptr;
    VekDrawTextStyle* commandStyle_ = nullptr;
    int32_t historyPosition_ = -1;
    std::vector<VekStringU16*> history_;
    VekWeakHolder handler_;
    VekCommandLineAction action_;
};
