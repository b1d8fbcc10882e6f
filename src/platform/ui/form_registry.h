#pragma once
// Forms by their window name, so that any window can open any other
// without including a higher layer:
//
//   ui::forms().open("KTOROKU");                      // load and show
//   ui::forms().openCompanion("MEITAN", *this);        // opener disabled meanwhile
//   ui::forms().openMain("MainMenu");                   // one main window at a time
//
// Each folder registers its forms once at start-up (an explicit
// registerForms() of the folder, called by the program's main; static
// registration objects would be dropped by the linker from static libraries).
// Names are matched without regard to case, as the form names always were.
#include "platform/ui/form.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    FormRegistry() = default;
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // Registers (or replaces) the factory of a form name.
    void add(const std::string& name, Factory factory);
    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_unique<T>(); });
    }
    bool has(const std::string& name) const;
    // The registered names, as they were registered.
    std::vector<std::string> names() const;

    // The default instance, created on first use and kept (not loaded by this).
    // An unknown name raises error 5.
    Form& get(const std::string& name);
    template <class T>
    T& get(const std::string& name) {
        return dynamic_cast<T&>(get(name));
    }
    // The default instance if it exists.
    Form* find(const std::string& name) const;
    // A further instance owned by the caller (the windows that open one per slot).
    std::unique_ptr<Form> create(const std::string& name) const;

    bool isLoaded(const std::string& name) const;
    void load(const std::string& name);
    // Loads if needed and shows the default instance modeless.
    Form& open(const std::string& name);
    // Opens a companion window over `opener` (see OpenerMode).
    Form& openCompanion(const std::string& name, Form& opener, OpenerMode mode = OpenerMode::Disable);
    // Makes `name` the one main window: the current main window is unloaded
    // first (from code). When it refuses to unload, nothing else happens and
    // the result is nullptr. The current window stays loaded, out of sight,
    // until `name` has opened: when `name` fails to open, the window it was
    // to replace comes back as it was, with the keys on the control that had
    // them, and the error goes on to the caller.
    Form* openMain(const std::string& name);
    // Marks a form as the main window without opening it (the start-up form).
    void setMain(Form* form);
    Form* mainWindow() const;
    // Unloads the default instance if it is loaded; false when it refused.
    bool unload(const std::string& name, int mode = vbFormCode);

    // Loaded default instances, in the order they were created.
    std::vector<Form*> loadedForms() const;
    // Unloads every loaded default instance (program end), the last opened
    // first; a form whose handlers refuse stays loaded.
    void unloadAll();

    // Tests: destroys every instance and forgets every registration.
    void reset();

private:
    struct Entry {
        std::string name;
        Factory factory;
        std::unique_ptr<Form> instance;
        int order = 0;
    };
    Entry* entry(const std::string& name);
    const Entry* entry(const std::string& name) const;

    std::map<std::string, Entry> entries_;  // by upper-case name
    QPointer<Form> main_;
    int created_ = 0;
};

FormRegistry& forms();

}  // namespace ui
