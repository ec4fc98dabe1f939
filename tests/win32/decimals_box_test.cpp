// The decimals box's text field read and written for the core, whose
// positions count characters where the edit control counts UTF-16 units: a
// character beyond the Basic Multilingual Plane is two of those.
#include <gtest/gtest.h>

#include <windows.h>
#include <windowsx.h>

#include <string>
#include <vector>

#include "core/main_window.h"
#include "win32/decimals_box.h"

namespace {

// A real drop-down combo box with its text field, as the main window has one.
class DecimalsBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        box_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_POPUP | CBS_DROPDOWN, 0, 0, 60, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(box_, nullptr);
        for (const wchar_t* item : {L"1", L"2", L"3"})
            ComboBox_AddString(box_, item);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(box_, &info));
        field_ = info.hwndItem;
        ASSERT_NE(field_, nullptr);
    }
    void TearDown() override { DestroyWindow(box_); }

    void Show(const wchar_t* text, int start, int end)
    {
        SetWindowTextW(field_, text);
        Edit_SetSel(field_, start, end);
    }

    HWND box_ = nullptr, field_ = nullptr;
};

constexpr wchar_t kFace[] = L"\U0001F600";  // one character, a surrogate pair

TEST_F(DecimalsBox, PositionsAreReadInCharacters)
{
    struct Case {
        const wchar_t* text;
        int start, end;  // UTF-16 units, as the field has them
        std::size_t selectionStart, selectionLength, caret;
    };
    const std::vector<Case> cases{
        {kFace, 2, 2, 1, 0, 1},
        {kFace, 0, 2, 0, 1, 1},
        {kFace, 0, 0, 0, 0, 0},
        {L"7", 1, 1, 1, 0, 1},
        {L"7", 0, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Show(c.text, c.start, c.end);
        std::string text;
        const core::DecimalsField field = win32::ReadDecimalsField(box_, field_, text);
        EXPECT_EQ(field.selectionStart, c.selectionStart) << c.start << ".." << c.end;
        EXPECT_EQ(field.selectionLength, c.selectionLength) << c.start << ".." << c.end;
        EXPECT_EQ(field.caret, c.caret) << c.start << ".." << c.end;
    }
}

TEST_F(DecimalsBox, CaretIsWrittenInUnits)
{
    win32::SetDecimalsText(field_, "\xF0\x9F\x98\x80", 1);
    DWORD start = 0, end = 0;
    SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
}

// What the user meets: Backspace after such a character takes it away.
TEST_F(DecimalsBox, BackspaceAfterACharacterOfTwoUnitsEmptiesTheText)
{
    Show(kFace, 2, 2);
    std::string text;
    const core::DecimalsField field = win32::ReadDecimalsField(box_, field_, text);
    core::KeyPress backspace;
    backspace.key = "Backspace";
    core::MainWindow window(",");
    const core::WindowAnswer answer = window.DecimalsKeyPressed(backspace, field, {"12", text, false});
    EXPECT_TRUE(answer.keyUsed);
    EXPECT_EQ(answer.decimalsText, "");
    EXPECT_EQ(answer.decimalsCaret, 0u);
}

}  // namespace
