#include "job/hosei_tables.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <variant>
#include <vector>

#include "job/file_names.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/math.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"
#include "store/damage.h"

namespace job {

namespace {

// What a stored value may be: what the settings form takes when it is typed.
struct Bounds {
    double low, high;
};
constexpr Bounds kFactor{0, kHoseiFactorMax};          // correction and advance-payment factors
constexpr Bounds kRate{0, kHoseiRateMax};              // rates and add-ons in percent
constexpr Bounds kLimit{0, kCurrencyMaxYen};           // limits in yen
constexpr Bounds kCoefficient{-3.4028234663852886e38, 3.4028234663852886e38};  // any Single

// One stored value: where it goes, its default and its bounds.
struct Slot {
    std::variant<vb::Single*, dec::Currency*> to;
    double byDefault;
    Bounds bounds;
};

// The 63 values of 31ritu1.MAS in file order.
std::vector<Slot> slotsOf(HoseiParameters& p) {
    std::vector<Slot> s;
    auto f = [&s](vb::Single& v, double d, Bounds b = kFactor) { s.push_back({&v, d, b}); };
    auto c = [&s](dec::Currency& v, double d) { s.push_back({&v, d, kLimit}); };
    const double mae[] = {1.00, 1.05, 1.04, 1.03, 1.01};
    for (int i = 1; i <= 5; ++i) f(p.MaeHoseiFactors[static_cast<std::size_t>(i)], mae[i - 1]);
    const double kyotu2[] = {2.0, 1.0, 1.5, 0}, genba2[] = {1.5, 0.5, 1.0, 0};
    for (int k = 1; k <= 4; ++k) f(p.HoseiKyotuFactors[1][static_cast<std::size_t>(k)], kyotu2[k - 1]);
    for (int k = 1; k <= 4; ++k) f(p.HoseiGenbaFactors[1][static_cast<std::size_t>(k)], genba2[k - 1]);
    const double ippan[2][6] = {{22.72, 7.47, -5.48972, 59.4977, 5000000, 3000000000.0},
                                {20.29, 7.41, -4.63586, 51.34242, 5000000, 3000000000.0}};
    for (int cls = 1; cls <= 2; ++cls) {
        IppanKanriRates& r = p.IppanKanriRateTable[static_cast<std::size_t>(cls)];
        const double* d = ippan[cls - 1];
        f(r.LowRate, d[0], kRate);
        f(r.HighRate, d[1], kRate);
        f(r.A, d[2], kCoefficient);
        f(r.B, d[3], kCoefficient);
        c(r.LowLimit, d[4]);
        c(r.HighLimit, d[5]);
    }
    for (int k = 1; k <= 4; ++k) f(p.KankyoHoseiFactors[static_cast<std::size_t>(k)], 0);
    f(p.KankyoZeroRate, 0, kRate);
    const double kankyo[2][3] = {{0.71, 39.9, -0.201}, {1.73, 56.6, -0.174}};
    for (int k = 0; k < 2; ++k) {
        KankyoRates& r = p.KankyoRateTable[static_cast<std::size_t>(k)];
        f(r.OutRate, kankyo[k][0], kRate);
        f(r.A, kankyo[k][1], kCoefficient);
        f(r.b, kankyo[k][2], kCoefficient);
    }
    c(p.KankyoLimit, 500000000);
    const double hosho[] = {0.04, 0.09, 0};
    for (int i = 1; i <= 3; ++i) f(p.HoshoAddRates[static_cast<std::size_t>(i)], hosho[i - 1], kRate);
    f(p.SuidoA, 11.0, kCoefficient);
    f(p.SuidoB, -0.138, kCoefficient);
    c(p.SuidoLimit, 500000000);
    const double suido[] = {1.5, 0, 0, 0};
    for (int k = 1; k <= 4; ++k) f(p.SuidoKankyoHoseiFactors[static_cast<std::size_t>(k)], suido[k - 1]);
    f(p.HoseiKyotuFactors[1][6], 1.5);
    f(p.HoseiGenbaFactors[1][6], 1.2);
    f(p.HoseiSpecialFactors[0], 1.3);
    f(p.HoseiSpecialFactors[1], 1.1);
    const double first[6][2] = {{1.2, 1.1}, {1.3, 1.0}, {1.3, 1.1}, {1.2, 1.1}, {0, 0}, {1.5, 1.2}};
    for (int k = 1; k <= 6; ++k) {
        f(p.HoseiKyotuFactors[0][static_cast<std::size_t>(k)], first[k - 1][0]);
        f(p.HoseiGenbaFactors[0][static_cast<std::size_t>(k)], first[k - 1][1]);
    }
    return s;
}

// A value the form would refuse (not a number, or outside its bounds; a
// Single is compared as the Single the bound is stored as).
bool outside(double v, const Bounds& b) { return !std::isfinite(v) || v < b.low || v > b.high; }
bool outside(vb::Single v, const Bounds& b) {
    // cut: a bound compared as the Single it is stored as
    return !vb::IsFinite(v) || v < static_cast<float>(b.low) || v > static_cast<float>(b.high);
}

void setTexts(HoseiParameters& p) {
    p.MaeOptionCount = 5;
    p.MaeHoseiTexts = {"", "35%を超える", "0%から5%以下", "5%を超え15%以下", "15%超え-25%以下", "25%超え-35%以下"};
    p.HoseiOptionCount = 6;
    p.HoseiKubunTexts[0] = {"",
                            "市街地(DID補正) (1) (2) ",
                            "山間僻地及び離島",
                            "一般交通影響有り① [2車線以上かつ交通量5000台/日以上]",
                            "一般交通影響有り② [①以外で車道規制]",
                            "補正なし",
                            "大都市(2)"};
    p.HoseiKubunTexts[1] = {"",           "市街地(一般交通影響なし)", "山間僻地及び離島", "一般交通影響有り①",
                            "一般交通影響有り②", "補正なし",                 ""};
}

std::string twoDecimals(vb::Single v) { return vb::FormatFixed(vb::ShownValue(v), 2); }

void setHoshoTexts(HoseiParameters& p) {
    p.HoshoOptionCount = 3;
    p.HoshoTexts[1] = "発注者が金銭的保証を必要とする (一般管理費+" + twoDecimals(p.HoshoAddRates[1]) + "%補正)";
    p.HoshoTexts[2] = "発注者が役務的保証を必要とする (一般管理費+" + twoDecimals(p.HoshoAddRates[2]) + "%補正)";
    p.HoshoTexts[3] = "上記以外  (一般管理費補正無し)";
}

void applyDefaults(HoseiParameters& p) {
    for (Slot& s : slotsOf(p)) {
        if (auto* f = std::get_if<vb::Single*>(&s.to))
            **f = static_cast<float>(s.byDefault);  // cut: a default into its Single field
        else *std::get<dec::Currency*>(s.to) = dec::Currency::fromDouble(s.byDefault);
    }
    p.SuidoHighRate = 0.69f;
}

}  // namespace

HoseiParameters DefaultHoseiParameters() {
    HoseiParameters p;
    setTexts(p);
    applyDefaults(p);
    setHoshoTexts(p);
    return p;
}

void SaveHoseiTables(const HoseiParameters& values) {
    HoseiParameters p = values;
    vb::SettingsWriter out(shell::dataFile(files::kHoseiParameters));
    for (const Slot& s : slotsOf(p)) {
        if (auto* f = std::get_if<vb::Single*>(&s.to))
            out.writeSingle(**f);
        else
            out.writeNumber(std::get<dec::Currency*>(s.to)->toDouble());
    }
    out.close();
}

namespace {

// The values of the file at `path` into `p`; raises at the first value that
// is not there, is no number or is one the settings form refuses.
void readValues(const std::string& path, HoseiParameters& p) {
    vb::SettingsReader in(path);
    for (Slot& s : slotsOf(p)) {
        // A value the settings form refuses when it is typed is damage here
        // too: nothing is computed with it.
        if (auto* f = std::get_if<vb::Single*>(&s.to)) {
            **f = in.readSingle();
            if (outside(**f, s.bounds)) vb::raise(vb::err::TypeMismatch);
        } else {
            const double v = in.readDouble();
            if (outside(v, s.bounds)) vb::raise(vb::err::TypeMismatch);
            *std::get<dec::Currency*>(s.to) = dec::Currency::fromDouble(v);
        }
    }
}

}  // namespace

bool HoseiParametersReadWhole(const std::string& path) {
    HoseiParameters p;
    try {
        readValues(path, p);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void LoadHoseiTables() {
    HoseiParameters p;
    setTexts(p);
    const std::string path = shell::dataFile(files::kHoseiParameters);
    try {
        readValues(path, p);
    } catch (const std::exception&) {
        // Missing, short or damaged: every value takes its default, also
        // those read before the fault. A file that is there but cannot be
        // read is reported (a missing one is a data area never set up).
        applyDefaults(p);
        std::error_code ec;
        if (std::filesystem::exists(vb::resolveExisting(path), ec)) {
            store::NoteDamage(shell::FileNamePart(path) + " が読めません。間接工事費の補正係数などを既定値とします。");
            ShowDamageNotes("間接工事費");
        }
    }
    setHoshoTexts(p);
    state().Hosei = std::move(p);
}

}  // namespace job
