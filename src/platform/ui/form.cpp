#include "platform/ui/form.h"

#include "platform/ui/gauge_panel.h"
#include "platform/ui/input_box.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "platform/ui/show_again.h"
#include "platform/ui/screen_origin.h"
#include "platform/ui/command_name.h"
#include "platform/ui/unhandled_error.h"
#include "platform/ui/window_activation.h"
#include "platform/vb/reset_registry.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ui {

namespace {

QPointer<Form>& activeSlot() {
    static QPointer<Form> active;
    return active;
}

// Every form that exists, and the number of the last load begun: a load
// that fails takes the windows loaded after it began with it.
std::unordered_set<Form*>& everyForm() {
    static std::unordered_set<Form*> forms;
    return forms;
}
int& loadsBegun() {
    static int count = 0;
    return count;
}

int& loadedCount() {
    static int count = 0;
    return count;
}

std::function<void()>& endAction() {
    static std::function<void()> end;
    return end;
}

// The forms that load afresh when shown while unloaded in the middle of
// their own load, and those among them shown so (show_again.h).
std::unordered_set<const Form*>& showsAgainForms() {
    static std::unordered_set<const Form*> forms;
    return forms;
}
std::unordered_set<const Form*>& showAfterLoadForms() {
    static std::unordered_set<const Form*> forms;
    return forms;
}

// How many openings of forms are under way: a form closed meanwhile is
// replaced by the form being opened, which takes the keys.
int& openingsUnderWay() {
    static int count = 0;
    return count;
}

class Opening {
public:
    Opening() { ++openingsUnderWay(); }
    ~Opening() { --openingsUnderWay(); }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
};

bool& endCheckQueued() {
    static bool queued = false;
    return queued;
}

// After the last Unload: end the program unless a form was loaded meanwhile.
void queueEndCheck() {
    if (!endAction() || endCheckQueued() || !QCoreApplication::instance()) return;
    endCheckQueued() = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        endCheckQueued() = false;
        if (loadedCount() == 0 && endAction()) endAction()();
    });
}

}  // namespace

int loadedFormCount() { return loadedCount(); }

void showAgainWhenShownWhileLoading(Form& form) { showsAgainForms().insert(&form); }

void endProgramWhenNoFormLoaded(std::function<void()> end) {
    endAction() = std::move(end);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setQuitOnLastWindowClosed(!endAction());
}

Form* activeForm() {
    Form* f = activeSlot().data();
    return f && f->isLoaded() && f->isVisible() ? f : nullptr;
}

Form::Form(const std::string& name, QWidget* parent) : QWidget(parent, Qt::Window), name_(name) {
    setObjectName(QString::fromStdString(name));
    everyForm().insert(this);
}

Form::~Form() {
    everyForm().erase(this);
    showsAgainForms().erase(this);
    showAfterLoadForms().erase(this);
    forgetActive();
    // A companion that goes away while open must not leave its opener disabled or hidden.
    if (loaded_) {
        --loadedCount();
        returnToOpener();
    }
}

void Form::Load() {
    if (loaded_ || loading_) return;
    if (!captionSet_) {
        designCaption_ = Caption();
        captionSet_ = true;
    }
    loaded_ = true;
    ++loadedCount();
    loadNumber_ = ++loadsBegun();
    loading_ = true;
    openingStep([this] {
        Form_Load();
        finishLoad();
    });
}

void Form::openingStep(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // The load and the activation that opens the window are the opening:
        // a window whose opening failed does not stay, and the error goes on.
        dropFailedLoad();
        throw;
    }
}

void Form::dropFailedLoad() {
    // A failed load does not go on to Activate.
    loading_ = false;
    activatePending_ = false;
    showAfterLoadForms().erase(this);
    if (!loaded_) return;
    // The windows this opening opened go with it, the last opened first.
    // Each goes whatever its handlers do: an error of theirs is said as one
    // of a click is, and one that cancels is unloaded all the same.
    std::vector<Form*> opened;
    for (Form* f : everyForm())
        if (f != this && f->loaded_ && f->loadNumber_ > loadNumber_) opened.push_back(f);
    std::sort(opened.begin(), opened.end(), [](Form* a, Form* b) { return a->loadNumber_ > b->loadNumber_; });
    for (const QPointer<Form>& f : std::vector<QPointer<Form>>(opened.begin(), opened.end())) {
        if (f) runGuarded([&] { f->Unload(vbFormCode); }, [&] { return closingNameOf(f.data()); });
        if (f && f->loaded_ && !f->unloading_) f->completeUnload(false);
    }
    if (!loaded_) return;
    // A companion gives its opener back (enabled, shown and active again);
    // any other window gives the keys back to the window it was opened
    // from, on the control that had them there, whatever else is opening.
    const QPointer<Form> from = cameFrom_;
    cameFrom_ = nullptr;
    const bool companion = opener_ != nullptr;
    leaveLoaded();
    if (companion || !from || from == this || !from->isLoaded() || !from->isVisible() || !from->isEnabled()) return;
    from->activate();
    if (QWidget* control = from->kept_.control(); canTakeFocusIn(*from, control))
        control->setFocus(Qt::OtherFocusReason);
}

void Form::finishLoad() {
    loading_ = false;
    if (showAfterLoadForms().erase(this) > 0) {
        // Unloaded during the load and shown again meanwhile (see
        // showAgainWhenShownWhileLoading): that showing loads the form now.
        if (!loaded_) {
            activatePending_ = false;
            Show();
            return;
        }
    }
    if (activatePending_) {
        activatePending_ = false;
        if (loaded_ && isVisible()) openingActivate();
    }
}

void Form::openingActivate() {
    struct Flag {
        bool& flag;
        explicit Flag(bool& f) : flag(f) { flag = true; }
        ~Flag() { flag = false; }
    } opening(openingActivation_);
    activate();
}

bool Form::Unload(int mode) {
    // A handler that unloads its own form again while it is being unloaded
    // (through the windows it closes) does not start a second round.
    if (!loaded_ || unloading_) return true;
    // A window set aside for the one replacing it has run its handlers.
    if (replaced_) {
        completeUnload(false);
        return true;
    }
    const bool userWasHere = activeSlot().data() == this;
    if (!runUnloadHandlers(mode)) return false;
    // A handler that made another form active chose where the keys go.
    completeUnload(userWasHere && activeSlot().data() == this);
    return true;
}

bool Form::runUnloadHandlers(int mode) {
    struct Unloading {
        bool& flag;
        explicit Unloading(bool& f) : flag(f) { flag = true; }
        ~Unloading() { flag = false; }
    } unloading(unloading_);
    int16_t cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    Form_Unload(cancel);
    return cancel == 0;
}

void Form::completeUnload(bool keysGoBack) {
    replaced_ = false;
    leaveLoaded();
    giveKeysBack(keysGoBack, true);
}

void Form::leaveLoaded() {
    loaded_ = false;
    if (--loadedCount() == 0) queueEndCheck();
    activatePending_ = false;
    hide();
    forgetActive();
    emit hidden();
    setEnabled(true);
    setWindowTitle(QString::fromStdString(designCaption_));
    placement_ = nullptr;
    askedOuter_ = QSize(-1, -1);
    startLikeFirstLoad();
    Form_Reset();
    returnToOpener();
}

bool Form::UnloadForReplacement(int mode) {
    if (!loaded_ || unloading_ || replaced_) return true;
    if (!runUnloadHandlers(mode)) return false;
    replaced_ = true;
    hide();
    forgetActive();
    emit hidden();
    return true;
}

void Form::startLikeFirstLoad() {
    // The window loads again as it loaded first: no control of the last
    // opening takes the keys (neither the one this form kept nor the one Qt
    // kept as the window's focus), no box counts itself focused, and no
    // gauge shows the last run.
    kept_.forget();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* box = qobject_cast<InputBox*>(w)) box->forgetFocus();
        if (auto* gauge = dynamic_cast<GaugePanel*>(w)) gauge->setPercent(0);
    }
    if (QWidget* focus = focusWidget()) focus->clearFocus();
}

void Form::finishReplacement() {
    if (replaced_ && loaded_) completeUnload(false);
}

void Form::comeBackInsteadOfReplacement(QWidget* keys) {
    if (!replaced_ || !loaded_) return;
    replaced_ = false;
    show();
    raise();
    // As it was: nothing changed while it was out of sight (it got no
    // Deactivate then), so its activation does not run again.
    askToActivate(*this);
    activeSlot() = this;
    if (keys && canTakeFocusIn(*this, keys)) keys->setFocus(Qt::OtherFocusReason);
}

void Form::Show() {
    noteOpenedFrom(activeForm());
    const Opening opening;
    if (!loaded_ && loading_) {
        if (showsAgainForms().contains(this)) showAfterLoadForms().insert(this);
        return;
    }
    const bool firstShowing = !loaded_;
    if (!loaded_) {
        Load();
        if (!loaded_) return;  // the form unloaded itself while loading
    }
    show();
    raise();
    if (loading_) {
        activatePending_ = true;  // Activate follows when Form_Load has finished
        return;
    }
    if (!firstShowing) {
        activate();
        return;
    }
    openingStep([this] { openingActivate(); });
}

void Form::ShowInFront() {
    QPointer<Form> before = activeForm();
    if (!loaded_) {
        Show();
        if (before && before != this && before->isVisible() && before->isEnabled()) before->activate();
        return;
    }
    const bool quiet = testAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();
    setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

void Form::ShowModal() {
    // Modality takes effect when the window is shown, so it is set before the
    // load (which may show the form itself); the form is modeless again once
    // this showing is over, however it ended.
    if (isVisible()) hide();
    setWindowModality(Qt::ApplicationModal);
    const struct Modeless {
        Form& form;
        ~Modeless() { form.setWindowModality(Qt::NonModal); }
    } modeless{*this};
    Show();
    if (!isVisible() || !loaded_) return;
    QEventLoop loop;
    connect(this, &Form::hidden, &loop, &QEventLoop::quit);
    // What the user does in the modal window is not part of the command
    // that opened it: each click there is a road of its own.
    const SeparateRoads roads;
    loop.exec();
}

void Form::Hide() {
    const bool userWasHere = activeSlot().data() == this;
    hide();
    forgetActive();
    emit hidden();
    giveKeysBack(userWasHere, false);
}

std::string Form::Caption() const { return windowTitle().toStdString(); }

void Form::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

int32_t Form::Left() const { return twipsFromPixels(frameGeometry().x() - screenLeftPixels()); }
int32_t Form::Top() const { return twipsFromPixels(frameGeometry().y() - screenTopPixels()); }
namespace {

// The frame the window manager put around the last window whose frame was
// known: every window of the program gets the same one. A program that has
// shown no window yet knows none.
QSize& lastKnownFrame() {
    static QSize frame(0, 0);
    return frame;
}

const vb::ResetRegistration resetKnownFrame{[] { lastKnownFrame() = QSize(0, 0); }};

}  // namespace

QSize Form::frameExtra() const {
    // A window never framed reports a frame geometry one pixel smaller than
    // its own: no frame is known then.
    const QSize own = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    if (own != QSize(0, 0)) {
        lastKnownFrame() = own;
        return own;
    }
    return lastKnownFrame();
}

int32_t Form::Width() const { return twipsFromPixels(width() + frameExtra().width()); }
int32_t Form::Height() const { return twipsFromPixels(height() + frameExtra().height()); }

void Form::setLeft(double twips) { move(screenLeftPixels() + pixelsFromTwips(twips), frameGeometry().y()); }
void Form::setTop(double twips) { move(frameGeometry().x(), screenTopPixels() + pixelsFromTwips(twips)); }

// Outer sizes: before the window manager has framed a window once, its frame
// is taken to be that of the windows framed before it. The outer size asked
// for is kept until the window has shown; keepOnScreen sets it again once
// the window's own frame is known, so every opening ends at the same size.
void Form::setWidth(double twips) {
    askedOuter_.setWidth(pixelsFromTwips(twips));
    resize(std::max(0, askedOuter_.width() - frameExtra().width()), height());
}

void Form::setHeight(double twips) {
    askedOuter_.setHeight(pixelsFromTwips(twips));
    resize(width(), std::max(0, askedOuter_.height() - frameExtra().height()));
}

void Form::applyAskedOuterSize() {
    const QSize frame = frameExtra();
    QSize inner = size();
    if (askedOuter_.width() >= 0) inner.setWidth(std::max(0, askedOuter_.width() - frame.width()));
    if (askedOuter_.height() >= 0) inner.setHeight(std::max(0, askedOuter_.height() - frame.height()));
    askedOuter_ = QSize(-1, -1);
    if (inner != size()) resize(inner);
}

void Form::Move(double left, double top) {
    move(screenLeftPixels() + pixelsFromTwips(left), screenTopPixels() + pixelsFromTwips(top));
}

void Form::Move(double left, double top, double width, double height) {
    setWidth(width);
    setHeight(height);
    Move(left, top);
}

int32_t Form::ScaleWidth() const { return twipsFromPixels(width()); }
int32_t Form::ScaleHeight() const { return twipsFromPixels(height()); }

void Form::placeBy(std::function<void()> rule) {
    rule();
    placement_ = std::move(rule);
}

void Form::placeCentred() {
    placeBy([this] { Move((screenWidthTwips() - Width()) / 2.0, (screenHeightTwips() - Height()) / 2.0); });
}

void Form::placeBottomRight() {
    placeBy([this] { Move(screenWidthTwips() - Width(), screenHeightTwips() - Height()); });
}

void Form::placeRightCentred() {
    placeBy([this] { Move(screenWidthTwips() - Width(), (screenHeightTwips() - Height()) / 2.0); });
}

void Form::placeTopLeftFullWidth() {
    setWidth(screenWidthTwips());
    Move(0, 0);
}

namespace {

// The enabled, visible menu entry whose access key is Q ("閉じる(&Q)").
QAction* closeMenuEntry(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (!a->isVisible() || !a->isEnabled()) continue;
        if (QMenu* sub = a->menu()) {
            if (QAction* found = closeMenuEntry(sub->actions())) return found;
            continue;
        }
        if (QKeySequence::mnemonic(a->text()) == QKeySequence(Qt::ALT | Qt::Key_Q)) return a;
    }
    return nullptr;
}

}  // namespace

bool Form::runCloseAction() {
    if (!loaded_ || !isEnabled()) return false;
    if (closeAction_) {
        closeAction_();
        return true;
    }
    for (QMenuBar* bar : findChildren<QMenuBar*>()) {
        if (QAction* entry = closeMenuEntry(bar->actions())) {
            entry->trigger();
            return true;
        }
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && escapeCloses_) {
        event->accept();
        runGuarded([this] { runCloseAction(); }, [this] { return closingNameOf(this); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::setMenuOwner(Form* owner) {
    if (owner == menuOwner_.data() && (owner == nullptr || !borrowedKeys_.empty())) return;
    for (QObject* k : borrowedKeys_) delete k;
    borrowedKeys_.clear();
    menuOwner_ = owner;
    if (!owner) return;
    for (QMenuBar* bar : owner->findChildren<QMenuBar*>()) {
        for (QAction* heading : bar->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(heading->text());
            if (key.isEmpty()) continue;
            auto* shortcut = new QShortcut(key, this);
            borrowedKeys_.push_back(shortcut);
            QPointer<QMenuBar> b(bar);
            QPointer<QAction> a(heading);
            connect(shortcut, &QShortcut::activated, this, [this, b, a] {
                runGuarded([&] {
                    Form* o = menuOwner_.data();
                    if (!o || !b || !a || !o->isVisible() || !o->isEnabled() || !a->isVisible() || !a->isEnabled())
                        return;
                    o->raise();
                    askToActivate(*o);
                    chooseByKey(*b, *a);
                });
            });
        }
    }
}

void Form::showCompanion(Form& companion, OpenerMode mode) {
    if (&companion == this) return;
    // This form hidden for its companion is not closed: it takes nothing back.
    const Opening opening;
    companion.opener_ = this;
    companion.openerMode_ = mode;
    companion.noteOpenedFrom(this);
    if (mode == OpenerMode::Disable) setEnabled(false);
    if (mode == OpenerMode::Hide) Hide();
    companion.Show();
}

void Form::returnToOpener() {
    Form* o = opener_.data();
    OpenerMode mode = openerMode_;
    opener_ = nullptr;
    openerMode_ = OpenerMode::Keep;
    if (!o || !o->isLoaded()) return;
    // Enabled or shown again, the opener's control takes the focus again.
    if (mode == OpenerMode::Disable) o->setEnabled(true);
    if (mode != OpenerMode::Keep) o->show();
    if (!o->isVisible() || !o->isEnabled()) return;
    o->activate();
}

void Form::noteOpenedFrom(Form* from) {
    if (isVisible() || !from || from == this) return;
    // A form hidden for a window it opened, shown again when that window
    // closes, still goes back where it was first opened from.
    if (cameFrom_ && cameFrom_->isLoaded() && cameFrom_->isVisible()) return;
    cameFrom_ = from;
}

void Form::giveKeysBack(bool userWasHere, bool unloaded) {
    const QPointer<Form> from = cameFrom_;
    const bool givesBack = userWasHere && openingsUnderWay() == 0 && from && from != this && from->isLoaded() &&
                           !from->unloading_ && from->isVisible() && from->isEnabled();
    // Hidden only (for a window it opens, or while the user is elsewhere),
    // the form keeps the window it came from for when it closes later.
    if (unloaded || givesBack) cameFrom_ = nullptr;
    if (!givesBack) return;
    from->activate();
    // The control that had the keys there when this form opened, or the one
    // the program gave them to meanwhile (a code written into its grid by
    // this form), whatever Qt focused on its own.
    if (QWidget* control = from->kept_.control(); canTakeFocusIn(*from, control))
        control->setFocus(Qt::OtherFocusReason);
}

void Form::activate() {
    if (!loaded_ || !isVisible()) return;
    raise();
    askToActivate(*this);
    becameActive();
}

void Form::becameActive() {
    Form* before = activeSlot().data();
    if (before == this) return;
    activeSlot() = this;
    // Each is an event of its own, whatever made the window active (a
    // window closed over it, the user's click): an error there is said and
    // the handler left, as for a click. Only the activation that opens the
    // window raises its error to the opening, which then fails.
    if (before != nullptr && before->loaded_) runGuarded([before] { before->Form_Deactivate(); });
    if (openingActivation_)
        Form_Activate();
    else
        runGuarded([this] { Form_Activate(); });
}

void Form::forgetActive() {
    if (activeSlot().data() == this) activeSlot() = nullptr;
}

void Form::closeEvent(QCloseEvent* event) {
    if (!loaded_) {
        event->accept();
        return;
    }
    // The window never closes behind our back: Unload hides it, or the
    // query-unload handler keeps it open. A disabled form cannot be closed.
    event->ignore();
    if (isEnabled()) runGuarded([this] { Unload(vbFormControlMenu); }, [this] { return closingNameOf(this); });
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Errors while laying out (a window made too small or minimised) are ignored.
    if (loaded_) {
        try {
            Form_Resize();
        } catch (const vb::PlatformError&) {
        }
    }
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Disabling took the focus from the control that had it.
    if (event->type() == QEvent::EnabledChange && isEnabled() && isVisible()) kept_.restore(*this);
    // The user switched to this window from another window of the program.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && loaded_ && isVisible() && isEnabled() &&
        !loading_)
        runGuarded([this] { becameActive(); });
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    kept_.follow(*this);
    if (!event->spontaneous()) kept_.restore(*this);
    // The window manager adds the frame only after the window shows: the
    // place the form asked for is checked again once it is known.
    if (!event->spontaneous()) checkPlaceAfter(50, kFramingChecks);
}

void Form::checkPlaceAfter(int ms, int framingChecksLeft) {
    ++framingChecksDue_;
    QTimer::singleShot(ms, this, [this, framingChecksLeft] {
        --framingChecksDue_;
        keepOnScreen(framingChecksLeft);
    });
}

void Form::keepOnScreen(int framingChecksLeft) {
    if (!isVisible() || isMaximized() || isFullScreen()) return;
    // A window manager that is slow to frame the window (a busy desktop)
    // leaves its frame unknown here: the window is placed as well as can be
    // now and again once the frame has come, so that a window placed flush
    // with an edge does not leave its frame's edge past the screen's.
    const bool framed = frameGeometry().width() > width() || frameGeometry().height() > height();
    const bool again = !framed && framingChecksLeft > 0;
    if (again) checkPlaceAfter(kFramingCheckMs, framingChecksLeft - 1);
    // The asked outer size and the placement rule are kept until the frame
    // they are reckoned with is known.
    const QSize asked = askedOuter_;
    applyAskedOuterSize();
    if (again) {
        askedOuter_ = asked;
        if (placement_) placement_();
    } else if (std::function<void()> rule = std::exchange(placement_, nullptr)) {
        rule();
    }
    const QRect screenRect(screenLeftPixels(), screenTopPixels(), pixelsFromTwips(screenWidthTwips()),
                           pixelsFromTwips(screenHeightTwips()));
    const auto outer = [this] { return QRect(frameGeometry().topLeft(), size() + frameExtra()); };
    QRect frame = outer();
    const int tooWide = std::max(0, frame.width() - screenRect.width());
    const int tooHigh = std::max(0, frame.height() - screenRect.height());
    if (tooWide > 0 || tooHigh > 0) {
        resize(width() - tooWide, height() - tooHigh);
        frame = outer();
    }
    const QPoint at(std::clamp(frame.x(), screenRect.left(), std::max(screenRect.left(), screenRect.right() + 1 - frame.width())),
                    std::clamp(frame.y(), screenRect.top(), std::max(screenRect.top(), screenRect.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) move(at);
}

}  // namespace ui
