#pragma once
// The base of every window of the program.
//
// A form object lives as long as the program (or its owner) and keeps its
// members across Load and Unload, the way the calculation forms keep their
// module-level values; Unload only hides the window and resets the window
// state (loaded flag, enabled, caption, companion links, the control with
// the keys and the boxes' focus, the gauges). Controls are the form's own
// children and otherwise stay as they are; a form whose Load relies on the
// design-time values of its controls puts them back in Form_Reset or sets
// them in Form_Load.
//
// Life of a form, with the handlers a form overrides:
//   Load()            Form_Load            once until the next Unload; a
//                                          Form_Load (or the first
//                                          Form_Activate after it) that
//                                          raises leaves the form unloaded
//                                          (no unload handlers run) and the
//                                          window it was opened from in use
//                                          again, and the error goes on to
//                                          the caller
//   Show()            loads if needed, shows the window modeless and makes it
//                     the active form: Form_Activate (ShowModal: modal)
//   return from a     Form_Activate        every time the form becomes the
//   companion                              active form again
//   another form      Form_Deactivate      the active form gives way to another
//   becomes active                         form of the program (not to a message
//                                          box or another program); a form that
//                                          hides or unloads gets none
//   Unload(mode)      Form_QueryUnload(cancel, mode), Form_Unload(cancel),
//                     then the window hides; mode 0 is the close box, 1 code
//   resize            Form_Resize          ScaleWidth/ScaleHeight hold the
//                                          inner size in twips
// An error of Form_Activate or Form_Deactivate goes to the unhandled-error
// handler (unhandled_error.h), as one of a click would, but for the
// activation that opens the window, whose error fails the opening.
//
// Forms open each other through the registry (form_registry.h).
//
// The keys go back where they came from. Each form follows the control that
// last had the keys in it (focus_return.h: the menu bar left out, and what
// Qt focuses in it while it is hidden or disabled), and gives that control
// the focus again when it is enabled or shown again. A form shown while
// another was the active form notes that form; when it closes (Unload, or
// Hide) while the user is in it, that form is active again with the focus
// on its control: the one that opened the closing form, or the one the
// program gave the keys to meanwhile (a code handed back into a grid),
// whether the closing form was a companion or only shown. A form closed
// while another form is being opened (replaced by it) gives nothing back:
// the keys go to the form being opened.
#include "platform/ui/focus_return.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

// What happens to the opener while a companion window is open. The return
// to the opener happens when the companion unloads (or is destroyed); a
// companion that only hides keeps the link until it unloads.
enum class OpenerMode {
    Keep,     // the opener stays as it is (it still gets Activate on return)
    Disable,  // disabled while the companion is open, enabled and shown again after
    Hide,     // hidden while the companion is open, shown again after
};

// Query-unload modes.
inline constexpr int vbFormControlMenu = 0;  // the close box
inline constexpr int vbFormCode = 1;         // Unload from code

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const std::string& name, QWidget* parent = nullptr);
    ~Form() override;

    // The window's name ("KTOROKU", "uchi" …).
    const std::string& formName() const { return name_; }

    // Life.
    void Load();
    // Unloads the form; false when a query-unload or unload handler cancelled.
    bool Unload(int mode = vbFormCode);
    // The unload of a main window that another replaces (form_registry.h):
    // its handlers run (false when one cancelled) and the window goes out of
    // sight, but it stays loaded until the replacement has opened
    // (finishReplacement), or comes back as it was when the replacement
    // failed to open, with the keys on `keys` (comeBackInsteadOfReplacement).
    bool UnloadForReplacement(int mode = vbFormCode);
    void finishReplacement();
    void comeBackInsteadOfReplacement(QWidget* keys);
    void Show();
    // Brings the form into sight in front of the others (loading it when
    // needed) while the active window keeps the focus: a window shown beside
    // the one the user works in, whose next key still goes there.
    void ShowInFront();
    // Shows the form modal (the version box): every other window is blocked
    // until the form hides or unloads; then the form that was active before
    // is activated again.
    void ShowModal();
    void Hide();
    bool isLoaded() const { return loaded_; }
    // True while Form_Load runs.
    bool isLoading() const { return loading_; }
    // The control of this window that last had the keys.
    QWidget* keptControl() const { return kept_.control(); }

    // Enabled (set with QWidget::setEnabled) and Caption.
    bool Enabled() const { return isEnabled(); }
    std::string Caption() const;
    void setCaption(const std::string& caption);

    // Placement of the outer window in twips.
    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    // Inner size in twips.
    int32_t ScaleWidth() const;
    int32_t ScaleHeight() const;

    // Places the window by `rule` (a Move that reads Width()/Height()) now,
    // and once more when the window has shown and its frame and laid-out
    // size are known, so that the first opening ends where every later one does.
    void placeBy(std::function<void()> rule);
    // The placements the forms use most (each through placeBy).
    void placeCentred();      // (screen − form) / 2 both ways
    void placeBottomRight();  // flush with the right and bottom edges
    void placeRightCentred(); // flush right, centred vertically
    void placeTopLeftFullWidth();  // left 0, top 0, width of the screen
    // Whether the checks that follow the window's showing (its place taken
    // again and kept on the screen once its frame is known) are still to
    // run: until then, where the window stands is not where it stays.
    bool placing() const { return framingChecksDue_ > 0; }

    // The form's 閉じる command, run by Alt+Q (see keys.h). Without one, Alt+Q
    // chooses the enabled menu entry whose access key is Q. False when the
    // form is disabled or unloaded, or has no such command.
    void setCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }
    bool runCloseAction();

    // Esc that no control of the window takes for itself (a box that brings
    // back its last entry, a cell being edited) closes the window as its
    // 閉じる or cancel does (runCloseAction), the way a dialog closes. The
    // program's main windows, where the user works for long and Esc closing
    // the window would lose the place, switch it off.
    void setEscapeCloses(bool closes) { escapeCloses_ = closes; }
    bool escapeCloses() const { return escapeCloses_; }

    // Companion link: the form that opened this one and what was done to it.
    Form* opener() const { return opener_.data(); }
    // Opens `companion` (loading it if needed) over this form.
    void showCompanion(Form& companion, OpenerMode mode = OpenerMode::Disable);

    // Makes this the active form and raises Form_Activate when it was not.
    void activate();

    // Closes the link to the opener without touching it (the opener is not
    // re-enabled or re-shown by this form any more).
    void releaseOpener() { opener_ = nullptr; }

    // A window without menus of its own that stands beside `owner` (a
    // statement beside the window it belongs to): the access keys of the
    // owner's menu bar work here too, and open the owner's menus in the
    // owner's window, so that a keyboard user reaches them from either.
    // nullptr ends it.
    void setMenuOwner(Form* owner);

signals:
    // The window went out of sight (Hide or Unload).
    void hidden();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int16_t& cancel, int mode) {}
    virtual void Form_Unload(int16_t& cancel) {}
    virtual void Form_Resize() {}
    // Puts controls back to their design-time state after an Unload.
    virtual void Form_Reset() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window with its frame wholly on the screen: moved in, and made
    // smaller where it is larger than the screen. Checked again every
    // kFramingCheckMs, at most framingChecksLeft times, while the window
    // manager has not framed the window yet.
    void keepOnScreen(int framingChecksLeft);
    static constexpr int kFramingChecks = 20;
    static constexpr int kFramingCheckMs = 100;
    // Runs keepOnScreen(framingChecksLeft) after `ms`, counted in placing().
    void checkPlaceAfter(int ms, int framingChecksLeft);
    // Sets the outer size asked for with setWidth/setHeight again, now that
    // the frame is known (nothing when none was asked since the last showing).
    void applyAskedOuterSize();
    // Outer size minus inner size: the window's own frame once known, else
    // the frame of the windows shown before.
    QSize frameExtra() const;
    void returnToOpener();
    // Unload in its two halves: the handlers (false when one cancelled), and
    // the window out of sight and unloaded.
    bool runUnloadHandlers(int mode);
    void completeUnload(bool keysGoBack);
    // Notes `from` (the form then active) as the form this one was opened from.
    void noteOpenedFrom(Form* from);
    // After this form closed (`unloaded`) or hid: the form it was opened
    // from takes the keys back when the user was in this form (`userWasHere`).
    void giveKeysBack(bool userWasHere, bool unloaded);
    // At Unload: what the platform keeps of an opening (the control with the
    // keys, the boxes' focus, the gauges) back to how a first load finds it.
    void startLikeFirstLoad();
    void forgetActive();
    void becameActive();
    // activate() as the last step of the opening: an error of Form_Activate
    // goes on to the opening instead of being said on its own.
    void openingActivate();
    void finishLoad();
    // Runs a step of the opening (the load, the activation that opens the
    // window); when it raises, dropFailedLoad, and the error goes on.
    void openingStep(const std::function<void()>& step);
    // After an opening that raised: the windows it opened unloaded, the form
    // unloaded as it stands (no unload handlers run), and the window it was
    // opened over or from takes the keys back.
    void dropFailedLoad();
    // What Unload and a failed opening share: the window out of sight, its
    // state back to how a first load finds it, and its opener given back.
    void leaveLoaded();


    std::string name_;
    std::string designCaption_;
    bool captionSet_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool activatePending_ = false;
    bool openingActivation_ = false;
    bool unloading_ = false;
    bool replaced_ = false;  // set aside for the main window replacing it
    int loadNumber_ = 0;     // when its load began, among all loads
    QPointer<Form> opener_;
    OpenerMode openerMode_ = OpenerMode::Keep;
    // The form that was active when this one came into sight.
    QPointer<Form> cameFrom_;
    // The control of this form that last had the keys.
    KeptControl kept_;
    std::function<void()> closeAction_;
    bool escapeCloses_ = true;
    QPointer<Form> menuOwner_;
    std::vector<QObject*> borrowedKeys_;
    QSize askedOuter_{-1, -1};  // pixels; -1: not asked
    std::function<void()> placement_;  // run again once the window has shown
    int framingChecksDue_ = 0;         // checks of keepOnScreen still to run
};

// The form that was activated last and is still shown (nullptr when none).
Form* activeForm();

// How many forms (every instance) are loaded now.
int loadedFormCount();

// The program ends when no form is loaded any more, checked once the current
// handler has returned (a form that unloads itself and loads the next one does
// not end it). `end` is what ending means (the program passes
// QCoreApplication::quit); an empty function switches the rule off. While the
// rule is on, Qt does not end the program by itself when its last visible
// window closes (a message box shown while every form is hidden).
void endProgramWhenNoFormLoaded(std::function<void()> end);

}  // namespace ui
