#include "job/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace job {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

constexpr std::array kKtoroku{
    CommandWindow{"ComOK", f::uchi},          CommandWindow{"ComHEN", f::uchi},
    CommandWindow{"ComHEN", f::MainMenu},     CommandWindow{"cancel", f::MainMenu},
    CommandWindow{"MASHACHU", f::HACHU},      CommandWindow{"MASROSEN", f::ROSEN},
    CommandWindow{"KENSAKU", f::KOJI_KEN},    CommandWindow{"ichiran", f::koji_l},
    CommandWindow{"ComZentai", f::ZENTAI},    CommandWindow{"DATACOPY", f::COPYDATA},
    CommandWindow{"tkchosei", f::copyDAT2},   CommandWindow{"DataBuckup", f::backup},
    CommandWindow{"MojiBuckup", f::backupDb},
};

// The indirect costs: the statement window it opens as it loads, the job's
// prices, the masters and the whole work, and through the job window links a
// row's sheet and its price dialog.
constexpr std::array kKansetu{
    CommandWindow{"Form_Load", f::keihiss},       CommandWindow{"cancel", f::uchi},
    CommandWindow{"ichiran", f::bunkenB},
    CommandWindow{"ZENTAIMASTER", f::ZENTAI},     CommandWindow{"ZENTZID", f::Zkoji_l},
    CommandWindow{"KOUMOKU", f::KOUMOKUK},        CommandWindow{"KEISUU", f::KEIHIMAS},
    CommandWindow{"ZEIRITU", f::zei_mas},         CommandWindow{"hoseimaster", f::hosei_mas},
    CommandWindow{"SINKIMEIB", f::MEI_b},         CommandWindow{"SINKITANKAB", f::MEITANB},
};

constexpr std::array kZentai{
    CommandWindow{"ichiran", f::Zkoji_l},
    CommandWindow{"kijunMASTER", f::KIJUNm},
    CommandWindow{"Comtenki", f::KANSETU},
};

constexpr std::array kJisha{
    CommandWindow{"FONT", f::fontset},
};

constexpr std::array kTables{
    shell::WindowCommands{f::KTOROKU, kKtoroku},
    shell::WindowCommands{f::KANSETU, kKansetu},
    shell::WindowCommands{f::ZENTAI, kZentai},
    shell::WindowCommands{f::JISHA, kJisha},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace job
