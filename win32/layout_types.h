#pragma once

// The shape of the layout tables that win32/tools/ui_to_layout.py generates
// from the Qt Designer files, so that both front ends place the same controls
// from one source. Places and sizes are pixels at 96 dpi, relative to the
// parent's client area as the layout stores them.

namespace layout {

enum class Kind {
    GroupBox,
    LineEdit,
    Label,
    CheckBox,
    PushButton,
    ToolButton,
    ComboBox,
    Panel,
    RichText,
    PlainText,
    Other,
};

enum class Align { Left, Centre, Right };

// The frame a panel draws round itself.
enum class Frame { None, Box, Panel, WinPanel, StyledPanel };
enum class Shadow { Plain, Raised, Sunken };

struct Colour {
    bool set = false;
    unsigned char red = 0, green = 0, blue = 0;
};

struct Font {
    const wchar_t* family = nullptr;  // nullptr: the window's font
    int pointSize = 0;
    bool bold = false;
    bool underline = false;
};

struct Control {
    const char* name;
    int id;      // IDC_<name>, the control's window ID
    Kind kind;
    int parent;  // index into the same table, -1 for the window itself
    int x, y, width, height;
    const wchar_t* text;  // caption, title or start text
    // What screen readers call the control and what they add, as the Qt
    // window has them; nullptr where the layout gives none.
    const wchar_t* accessibleName;
    const wchar_t* accessibleDescription;
    Font font;
    Colour textColour;
    Colour backColour;
    bool fillsBackground;
    const wchar_t* hint;  // nullptr: no tool tip
    int hintDuration;     // milliseconds a tool tip stays, 0 for the default
    int tabIndex;         // place in the keyboard order, -1 when not in it
    bool takesFocus;
    bool visible;
    bool checked;
    bool isDefault;        // the window's default push button
    bool editable;         // combo box with a text field
    bool wordWrap;         // multi-line text wrapped at the control's width
    bool verticalScrollBar;
    bool pointingCursor;   // a hand over the control, as over a link
    Align align;
    Frame frame;
    Shadow shadow;
    int lineWidth;
    int maxLength;         // 0: no limit
    const wchar_t* const* items;
    int itemCount;
    int currentItem;       // -1: none
    int visibleItems;
};

// A label that names the control beside it (its buddy in the layout).
template <typename Ctl>
struct Caption {
    Ctl label;
    Ctl buddy;
};

struct Window {
    const char* name;
    const wchar_t* title;
    int clientWidth, clientHeight;
    Font font;
};

}  // namespace layout
