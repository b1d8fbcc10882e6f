/*
 * Holds the window and print-job names as C strings, each spelt exactly like its identifier, and
 * gathers four of them in an array for loops. The constants are constexpr, so they are ready
 * before any start-up code runs, and inline, so every source file that includes the header shares
 * the same objects. They are pointers: == between two of them compares addresses, so compare the
 * text through std::string or std::string_view. The compiler catches a misspelt identifier, but
 * not a wrong text between the quotes.
 */
#pragma once
// The names of the program's windows, as the form registry of platform/ui
// knows them. Code names a window through these constants, never through a
// bare string, so that a misspelt name is a compile error instead of a
// window the start-up check cannot find. A new window adds its name here.
namespace shell::form {

// shell/forms/register.cpp registers this window under a literal of its own, as it does fontset,
// MainMenu, PASSET, SHOKI and STARTSET. A changed text here has to be changed there too, or the
// two names part.
inline constexpr const char* Abouts = "Abouts";
inline constexpr const char* backmas = "backmas";
inline constexpr const char* backup = "backup";
inline constexpr const char* backupDb = "backupDb";
inline constexpr const char* BUN_SENTAKU = "BUN_SENTAKU";
inline constexpr const char* BUNHYO_PR = "BUNHYO_PR";
inline constexpr const char* BUNLIST_PR = "BUNLIST_PR";
inline constexpr const char* BUNMEI_PR = "BUNMEI_PR";
inline constexpr const char* BUNSETEI = "BUNSETEI";
// bunken is the beginning of bunkenB, and that of bunkenBX, so a test for one of them has to
// compare the whole text; a test by prefix would take all three for the first.
inline constexpr const char* bunken = "bunken";
inline constexpr const char* bunkenB = "bunkenB";
inline constexpr const char* bunkenBX = "bunkenBX";
inline constexpr const char* bunrui_mas = "bunrui_mas";
// The numbers run from 1 to 16 without 11. A name put together in a loop as "CAL" + number + "_1"
// would give "CAL11_1" at 11, which has no constant here; going through the constants avoids that.
inline constexpr const char* CAL1_1 = "CAL1_1";
inline constexpr const char* CAL2_1 = "CAL2_1";
inline constexpr const char* CAL3_1 = "CAL3_1";
inline constexpr const char* CAL4_1 = "CAL4_1";
inline constexpr const char* CAL5_1 = "CAL5_1";
inline constexpr const char* CAL6_1 = "CAL6_1";
inline constexpr const char* CAL7_1 = "CAL7_1";
inline constexpr const char* CAL8_1 = "CAL8_1";
inline constexpr const char* CAL9_1 = "CAL9_1";
inline constexpr const char* CAL10_1 = "CAL10_1";
inline constexpr const char* CAL12_1 = "CAL12_1";
inline constexpr const char* CAL13_1 = "CAL13_1";
inline constexpr const char* CAL14_1 = "CAL14_1";
inline constexpr const char* CAL15_1 = "CAL15_1";
inline constexpr const char* CAL16_1 = "CAL16_1";
inline constexpr const char* CALMENU = "CALMENU";
inline constexpr const char* CALP1_1 = "CALP1_1";
inline constexpr const char* CALS1_1 = "CALS1_1";
inline constexpr const char* CASTOP = "CASTOP";
inline constexpr const char* CASTOP2 = "CASTOP2";
inline constexpr const char* CHIKU_MAS = "CHIKU_MAS";
inline constexpr const char* CHK_t = "CHK_t";
inline constexpr const char* copyDAT2 = "copyDAT2";
inline constexpr const char* COPYDATA = "COPYDATA";
inline constexpr const char* copymas = "copymas";
inline constexpr const char* copymas2 = "copymas2";
inline constexpr const char* copymas3 = "copymas3";
inline constexpr const char* db_pkKJN = "db_pkKJN";
inline constexpr const char* db_pkKSH = "db_pkKSH";
inline constexpr const char* db_pkTAN = "db_pkTAN";
inline constexpr const char* db_pkTNK = "db_pkTNK";
// DBForm, DBFormBK, DBFormG and DBFormM are also the entries of PriceDbBrowsers at the end. A
// further browser that is to be handled like them needs its constant and an entry in that array.
inline constexpr const char* DBForm = "DBForm";
inline constexpr const char* DBFormBK = "DBFormBK";
inline constexpr const char* DBFormG = "DBFormG";
inline constexpr const char* DBFormM = "DBFormM";
// Not an entry of PriceDbBrowsers, so loops over that array pass it by.
inline constexpr const char* DBpack = "DBpack";
inline constexpr const char* DicCfg = "DicCfg";
inline constexpr const char* EXCEL = "EXCEL";
inline constexpr const char* fontset = "fontset";
inline constexpr const char* HACHU = "HACHU";
inline constexpr const char* hosei_mas = "hosei_mas";
inline constexpr const char* hyosip1 = "hyosip1";
inline constexpr const char* hyosip2 = "hyosip2";
inline constexpr const char* JISHA = "JISHA";
inline constexpr const char* JOKYOBU = "JOKYOBU";
inline constexpr const char* KANSETU = "KANSETU";
inline constexpr const char* KEI_PR = "KEI_PR";
inline constexpr const char* KEIHIMAS = "KEIHIMAS";
inline constexpr const char* keihiss = "keihiss";
inline constexpr const char* kenstop = "kenstop";
inline constexpr const char* KOJI_KEN = "KOJI_KEN";
// Close to koji_lX, koji_ly, Zkoji_l and KOJI_L_PR, which are names of their own. Mixing them up
// still compiles, since each one has a constant.
inline constexpr const char* koji_l = "koji_l";
inline constexpr const char* koji_lX = "koji_lX";
inline constexpr const char* KOUMOKUK = "KOUMOKUK";
inline constexpr const char* KOUMOKUZ = "KOUMOKUZ";
inline constexpr const char* KSDK = "KSDK";
inline constexpr const char* KTOROKU = "KTOROKU";
inline constexpr const char* LIST_PR = "LIST_PR";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* MEI_b = "MEI_b";
inline constexpr const char* MEI_MAS = "MEI_MAS";
inline constexpr const char* MEI_PR = "MEI_PR";
inline constexpr const char* MEITAN = "MEITAN";
inline constexpr const char* MEITANB = "MEITANB";
inline constexpr const char* mojiedit = "mojiedit";
inline constexpr const char* packDISP = "packDISP";
inline constexpr const char* packSAI = "packSAI";
inline constexpr const char* PASSET = "PASSET";
inline constexpr const char* prstop = "prstop";
inline constexpr const char* REN_PR = "REN_PR";
inline constexpr const char* ROSEN = "ROSEN";
inline constexpr const char* SHOKEI = "SHOKEI";
inline constexpr const char* SHOKI = "SHOKI";
inline constexpr const char* STARTSET = "STARTSET";
inline constexpr const char* suuryoub = "suuryoub";
inline constexpr const char* tani_mas = "tani_mas";
inline constexpr const char* tanka_B2 = "tanka_B2";
// Lower case here, capitals in TANKA_D_PR and TANKA_DB: the texts differ in case as the
// identifiers do, so keep the case when copying one.
inline constexpr const char* tanka_d = "tanka_d";
inline constexpr const char* tanka_d2 = "tanka_d2";
inline constexpr const char* TANKA_DB = "TANKA_DB";
// The print job of TANKA_DB's list (its 印刷 menu).
inline constexpr const char* TANKA_D_PR = "TANKA_D_PR";
// One letter more than TANKA_D_PR above. Both exist, so the compiler does not notice when one is
// used for the other.
inline constexpr const char* TANKA_DB_PR = "TANKA_DB_PR";
inline constexpr const char* TANKA_MAS = "TANKA_MAS";
inline constexpr const char* tanka_p = "tanka_p";
inline constexpr const char* TANKATEI = "TANKATEI";
inline constexpr const char* tankaall = "tankaall";
inline constexpr const char* UCH_PR = "UCH_PR";
inline constexpr const char* uchi = "uchi";
inline constexpr const char* yakan = "yakan";
inline constexpr const char* zei_mas = "zei_mas";
inline constexpr const char* ZENTAI = "ZENTAI";
inline constexpr const char* zKEI_PR = "zKEI_PR";
inline constexpr const char* Zkoji_l = "Zkoji_l";
// From here on the names no longer follow the rough alphabetical order of those above, so search
// the whole list before adding one. A second constant with the same identifier does not compile.
inline constexpr const char* KIJUNm = "KIJUNm";
inline constexpr const char* KIJUN_PR = "KIJUN_PR";
inline constexpr const char* KOJI_L_PR = "KOJI_L_PR";
inline constexpr const char* MEIcopy = "MEIcopy";
inline constexpr const char* MEIcopyB = "MEIcopyB";
inline constexpr const char* MEIcopyX = "MEIcopyX";
inline constexpr const char* tenmas = "tenmas";
// The job list as the picker of a job copy's source.
inline constexpr const char* koji_ly = "koji_ly";
inline constexpr const char* SUURYOUB_PR = "SUURYOUB_PR";
// The print job of a package calculation sheet.
inline constexpr const char* DB_P_P = "DB_P_P";

// The four price-database browsers, handled alike wherever one is: the
// closing of the windows that open them hides them (they keep their trees,
// lists and connections), and the breakdown's closing leaves them loaded.
inline constexpr const char* PriceDbBrowsers[] = {DBForm, DBFormBK, DBFormM, DBFormG};

}  // namespace shell::form
