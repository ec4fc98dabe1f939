#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "forwarding_accessible.h"
#include "system_library.h"
#include "window_subclass.h"

struct IAccPropServices;

namespace win32 {

// What a screen reader learns about the controls beyond what the system
// derives from the layout (a label just before a control in the stacking
// order names it): names, descriptions and roles, and the result marked as a
// polite live region.
//
// A described control answers a reader's request for its object
// (WM_GETOBJECT) with the system's object carrying the program's names, so
// every MSAA reader reads them, also on systems whose oleacc ignores
// annotations (wine's). The same names go to the system's annotation
// service as well: UI Automation's own providers for the standard controls
// read them from there, and only there is the live-region setting, which has
// no MSAA property, given at all.
//
// ole32 and oleacc are loaded only once something asks a window for its
// accessible object (WM_GETOBJECT) or a screen reader says it is running,
// so a start without one stays as lean as before.
class Accessibility {
public:
    Accessibility() = default;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;
    ~Accessibility();

    // Role constants are oleacc's ROLE_SYSTEM_*; 0 keeps the system's role,
    // and an empty name or description the system's. Setting a name again (a
    // tally that changed) updates it at once, also in objects a reader
    // already holds.
    void Describe(HWND window, const std::wstring& name, const std::wstring& description = {}, long role = 0);
    // A label whose changes a reader speaks without the focus moving.
    void MarkPoliteLiveRegion(HWND window);
    // A caption beside a control whose own name already says it ("Note 1:
    // 2" beside "1:"): its objects, the window's and the client's, answer
    // as invisible, which readers skip when they walk the window, so the
    // caption is not heard twice. It still shows as it is.
    void HideFromReaders(HWND caption);

    // Loads the service and applies everything described so far; later
    // calls cost nothing.
    void Start();
    // Starts when a screen reader has said it runs.
    void StartIfScreenReader();

    // Answers WM_GETOBJECT for a control that can be pressed but that the
    // system does not know as a button or link (the tool buttons, the link
    // labels): the system's own object for it, answering with the program's
    // `facts` (its role, name, keyboard shortcut as the user reads it
    // ("Strg+P"), state, and the default action posting its command, as a
    // click would). Also starts the service. 0 when the request is not for
    // the control's client object.
    LRESULT OwnObject(HWND control, WPARAM flags, LPARAM objectId, std::shared_ptr<const AccessibleFacts> facts);

    // Tells readers `message` through `announcer`, a label marked as a polite
    // live region that shows nothing: its text and name become the message.
    void Announce(HWND announcer, const std::wstring& message);

    // A group box that answers for itself as a grouping named by its caption
    // without the spaces either side that the layout gives it for the gap in
    // the frame line: the system's name keeps them, and readers say them
    // (" Eingabe "). The caption it shows stays as it is.
    void NameGroupBoxByCaption(HWND box);

    // Tells readers that a label's text changed: a name change, and on
    // systems that know it the live-region change.
    static void AnnounceChange(HWND label);

private:
    // A described control. Its window procedure is taken over by
    // AnswerProc, which finds the entry through a window property: the
    // control's GWLP_USERDATA may already be another subclass's.
    struct Entry {
        Accessibility* owner;
        HWND window;
        // Shared with the objects given out, which read it at each call.
        std::shared_ptr<AccessibleFacts> facts;
        bool live;
        bool hidden;
    };
    Entry& EntryFor(HWND window);
    void Apply(const Entry& entry);
    // The system's object `objectId` of `control` answering with `facts`; 0
    // when it cannot be made.
    LRESULT StandardObject(HWND control, WPARAM flags, LONG objectId, std::shared_ptr<const AccessibleFacts> facts);
    static LRESULT CALLBACK AnswerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT GroupBoxProc(const WindowSubclass& subclass, HWND box, UINT message, WPARAM wParam,
                                LPARAM lParam);

    SystemLibrary ole32_{L"ole32.dll"};
    SystemLibrary oleaut32_{L"oleaut32.dll"};
    SystemLibrary oleacc_{L"oleacc.dll"};
    bool started_ = false;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<WindowSubclass>> groupBoxes_;
};

}  // namespace win32
