#pragma once
// An earlier operation stopped by its user: its stop dialog was shown and its
// 中止 pressed. What follows must not be cut short by it.
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/stop_token.h"
#include "shellui/stop_dialogs.h"

namespace testsupport {

inline shell::StopToken stopAnEarlierOperation() {
    const shell::StopToken earlier;
    auto& dialog = static_cast<shell::kenstop&>(shell::ShowStopDialog(shell::form::kenstop, earlier));
    dialog.Command1.click();
    ui::forms().unload(shell::form::kenstop);
    return earlier;
}

}  // namespace testsupport
