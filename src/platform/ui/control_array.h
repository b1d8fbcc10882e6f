#pragma once
// Control arrays: element 0 is on the form; further elements are created at
// run time as copies of element 0 (same parent, position, size, font and the
// control's own settings such as bounds, formats, limits, caption), hidden
// until the form shows them.  The form wires each element's events once,
// with the element's index, through wire().
//
// Errors: an element that does not exist 340, loading one that exists 360,
// unloading element 0 362.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/vb/error.h"

namespace ui {

class ImText;
class ImNumber;
class ImDate;
class Label;
class CheckBox;
class OptionButton;
class CommandButton;
class Frame;

// The control's own settings that a loaded element takes from element 0.
void copyOwnProperties(const ImText& from, ImText& to);
void copyOwnProperties(const ImNumber& from, ImNumber& to);
void copyOwnProperties(const ImDate& from, ImDate& to);
void copyOwnProperties(const Label& from, Label& to);
void copyOwnProperties(const CheckBox& from, CheckBox& to);
void copyOwnProperties(const OptionButton& from, OptionButton& to);
void copyOwnProperties(const CommandButton& from, CommandButton& to);
void copyOwnProperties(const Frame& from, Frame& to);
inline void copyOwnProperties(const QWidget&, QWidget&) {}

inline constexpr int kNoSuchElement = 340;
inline constexpr int kElementLoaded = 360;
inline constexpr int kCannotUnloadElement0 = 362;

template <class T>
class ControlArray {
public:
    using Wiring = std::function<void(int16_t, T&)>;

    explicit ControlArray(T& element0) { elements_[0] = &element0; }
    ~ControlArray() {
        for (auto& [i, e] : elements_) {
            if (i != 0 && e) delete e.data();
        }
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Wires the events of every element, now and for each element loaded later.
    void wire(Wiring w) {
        wiring_ = std::move(w);
        for (auto& [i, e] : elements_) {
            if (e) wiring_(i, *e);
        }
    }

    bool exists(int16_t i) const {
        const auto it = elements_.find(i);
        return it != elements_.end() && it->second;
    }

    T& operator[](int16_t i) const {
        if (!exists(i)) vb::raise(kNoSuchElement);
        return *elements_.at(i);
    }

    T& load(int16_t i) {
        if (exists(i)) vb::raise(kElementLoaded);
        if (!exists(0)) vb::raise(kNoSuchElement);
        T& first = *elements_.at(0);
        T* e = new T(first.parentWidget());
        e->setGeometry(first.geometry());
        e->setFont(first.font());
        e->setEnabled(first.isEnabled());
        copyOwnProperties(first, *e);
        e->setVisible(false);
        elements_[i] = e;
        if (wiring_) wiring_(i, *e);
        return *e;
    }

    void unload(int16_t i) {
        if (i == 0) vb::raise(kCannotUnloadElement0);
        if (!exists(i)) vb::raise(kNoSuchElement);
        delete elements_.at(i).data();
        elements_.erase(i);
    }

    // Indexes of the elements that exist, in order.
    std::vector<int16_t> indexes() const {
        std::vector<int16_t> out;
        for (const auto& [i, e] : elements_) {
            if (e) out.push_back(i);
        }
        return out;
    }
    int16_t ubound() const {
        int16_t u = 0;
        for (int16_t i : indexes()) u = i;
        return u;
    }
    int count() const { return static_cast<int>(indexes().size()); }

private:
    std::map<int16_t, QPointer<T>> elements_;
    Wiring wiring_;
};

}  // namespace ui
