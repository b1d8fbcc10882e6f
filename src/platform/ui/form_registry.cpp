#include "platform/ui/form_registry.h"

#include "platform/vb/error.h"

#include <QCoreApplication>

#include <algorithm>

namespace ui {

namespace {

std::string key(const std::string& name) {
    std::string k = name;
    for (char& c : k)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return k;
}

}  // namespace

FormRegistry::~FormRegistry() {
    // At program exit the application object is gone before this registry:
    // windows cannot be destroyed any more, so the instances are let go.
    if (!QCoreApplication::instance())
        for (auto& [k, e] : entries_) (void)e.instance.release();
}

FormRegistry& forms() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const std::string& name, Factory factory) {
    Entry& e = entries_[key(name)];
    e.name = name;
    e.factory = std::move(factory);
}

bool FormRegistry::has(const std::string& name) const { return entry(name) != nullptr; }

std::vector<std::string> FormRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [key, e] : entries_) out.push_back(e.name);
    return out;
}

FormRegistry::Entry* FormRegistry::entry(const std::string& name) {
    auto it = entries_.find(key(name));
    return it == entries_.end() ? nullptr : &it->second;
}

const FormRegistry::Entry* FormRegistry::entry(const std::string& name) const {
    auto it = entries_.find(key(name));
    return it == entries_.end() ? nullptr : &it->second;
}

Form& FormRegistry::get(const std::string& name) {
    Entry* e = entry(name);
    if (!e || !e->factory) vb::raise(vb::err::InvalidCall);
    if (!e->instance) {
        e->instance = e->factory();
        if (!e->instance) vb::raise(vb::err::InvalidCall);
        e->order = ++created_;
    }
    return *e->instance;
}

Form* FormRegistry::find(const std::string& name) const {
    const Entry* e = entry(name);
    return e ? e->instance.get() : nullptr;
}

std::unique_ptr<Form> FormRegistry::create(const std::string& name) const {
    const Entry* e = entry(name);
    if (!e || !e->factory) vb::raise(vb::err::InvalidCall);
    return e->factory();
}

bool FormRegistry::isLoaded(const std::string& name) const {
    Form* f = find(name);
    return f && f->isLoaded();
}

void FormRegistry::load(const std::string& name) { get(name).Load(); }

Form& FormRegistry::open(const std::string& name) {
    Form& f = get(name);
    f.Show();
    return f;
}

Form& FormRegistry::openCompanion(const std::string& name, Form& opener, OpenerMode mode) {
    Form& f = get(name);
    opener.showCompanion(f, mode);
    return f;
}

Form* FormRegistry::openMain(const std::string& name) {
    Form& next = get(name);
    const QPointer<Form> current = main_.data();
    const bool replacing = current && current != &next && current->isLoaded();
    // A window that hands over to the next while its own load runs (the
    // start) has no place to go back to: its load fails with the next one.
    const bool canGoBack = replacing && !current->isLoading();
    const QPointer<QWidget> keys = replacing ? current->keptControl() : nullptr;
    if (replacing && !(canGoBack ? current->UnloadForReplacement(vbFormCode) : current->Unload(vbFormCode)))
        return nullptr;
    main_ = &next;
    try {
        next.Show();
    } catch (...) {
        // The next window could not open (and is unloaded again, form.cpp):
        // the user is back in the window the road came from, as it was,
        // with the keys where they were, and the error goes on to the
        // handler that says it.
        if (canGoBack && current) {
            if (next.isLoaded()) {
                current->finishReplacement();
            } else {
                main_ = current.data();
                current->comeBackInsteadOfReplacement(keys.data());
            }
        }
        throw;
    }
    if (canGoBack && current) current->finishReplacement();
    return &next;
}

void FormRegistry::setMain(Form* form) { main_ = form; }

Form* FormRegistry::mainWindow() const {
    Form* f = main_.data();
    return f && f->isLoaded() ? f : nullptr;
}

bool FormRegistry::unload(const std::string& name, int mode) {
    Form* f = find(name);
    return !f || f->Unload(mode);
}

std::vector<Form*> FormRegistry::loadedForms() const {
    std::vector<const Entry*> list;
    for (const auto& [k, e] : entries_)
        if (e.instance && e.instance->isLoaded()) list.push_back(&e);
    std::sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    std::vector<Form*> out;
    for (const Entry* e : list) out.push_back(e->instance.get());
    return out;
}

void FormRegistry::unloadAll() {
    auto loaded = loadedForms();
    // Last opened first, so that companions go before the windows they return to.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->Unload(vbFormCode);
}

void FormRegistry::reset() {
    // Destroy in reverse creation order; the instances may refer to each other.
    std::vector<Entry*> list;
    for (auto& [k, e] : entries_) list.push_back(&e);
    std::sort(list.begin(), list.end(), [](Entry* a, Entry* b) { return a->order > b->order; });
    for (Entry* e : list) e->instance.reset();
    entries_.clear();
    main_ = nullptr;
    created_ = 0;
}

}  // namespace ui
