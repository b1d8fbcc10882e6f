#include "calc/groups/group15_rows.h"

#include <cstddef>

#include "calc/groups/group15_names.h"

namespace calc::group15 {

namespace {

int16_t c(std::span<const int16_t> cond, std::size_t i) { return i < cond.size() ? cond[i] : int16_t{0}; }

// Rows 2 to 4 by the length class of condition 1 (three ranges).
void byLength(std::vector<double>& q, int16_t c1, int end1, int end2, int end3, double a3, double b3) {
    if (c1 >= 1 && c1 <= end1) q[1] = 1, q[2] = 2, q[3] = 3;
    else if (c1 > end1 && c1 <= end2) q[1] = 1, q[2] = a3, q[3] = b3;
    else if (end3 > end2 && c1 > end2 && c1 <= end3) q[1] = 1, q[2] = 3, q[3] = 4;
    else q[1] = 0, q[2] = 0, q[3] = 0;
}

// The winch's fuel: the factor by condition `kind` (1: 1.5, 2: 4.6), or
// nothing when it is neither.
bool fuel(int16_t kind, double& factor) {
    if (kind == 1) factor = 1.5;
    else if (kind == 2) factor = 4.6;
    else return false;
    return true;
}

}  // namespace

void SetRowQuantities(int item, const WorkSlots& w, std::span<const int16_t> cond, int32_t row7Line,
                      std::vector<double>& q) {
    if (item < 1 || item > 6) return;
    const std::size_t rows = static_cast<std::size_t>(RowCount(item));
    if (q.size() < rows) q.resize(rows, 0.0);
    const double s25 = w.S(25), s26 = w.S(26);
    double k = 0;
    switch (item) {
        case 1:
            q[0] = w.V(4).number();
            q[1] = w.V(5).number();
            q[2] = w.V(6).number();
            break;
        case 2:
            q[0] = w.V(4).number() * s26;
            q[1] = 1, q[2] = 1;
            q[3] = w.V(18).number() < 5 ? 2 : 3;
            q[4] = 2;
            q[5] = w.V(7).number() * s26 / 10;
            q[6] = w.V(8).number() * s26 / 10;
            q[7] = 1;
            q[8] = fuel(c(cond, 5), k) ? s25 * k * s26 : 0;
            q[9] = 1;
            break;
        case 3: {
            q[0] = s26;
            byLength(q, c(cond, 1), 3, 6, 10, 3, 3);
            q[4] = 1, q[6] = 1;
            const int16_t c6 = c(cond, 6);
            if (c6 == 1 || c6 == 2) {
                const bool low = row7Line >= 67 && row7Line <= 69;
                if (row7Line <= 0) k = 0;
                else if (low) k = c6 == 1 ? 1.5 : 4.5;
                else if (row7Line == 70) k = c6 == 1 ? 2.7 : 6.7;
                else if (row7Line == 71) k = c6 == 1 ? 4.5 : 11;
                q[5] = s25 * k * s26;
            }
            break;
        }
        case 4: {
            const int16_t c4 = c(cond, 4), c5 = c(cond, 5);
            q[0] = s26;
            q[1] = 1, q[2] = 2, q[3] = 2;
            q[4] = q[5] = c5 == 2 || c5 == 3 ? 1 : 0;
            if (c4 == 1) q[6] = 5.8, q[7] = 39, q[8] = 1;
            else if (c4 == 2) q[6] = 1, q[7] = 0, q[8] = 0;
            else q[6] = 0, q[7] = 0, q[8] = 0;
            q[9] = 1;
            if (c5 == 1) q[10] = 2;
            else if (c5 == 2) q[10] = 4;
            else if (c5 == 3) q[10] = 7;
            q[11] = 0, q[12] = 0, q[13] = 0;
            if (c(cond, 7) == 1) {
                if (c4 == 1) q[11] = 5.8 * 0.6, q[12] = 39 * 0.6, q[13] = 0.6;
                else if (c4 == 2) q[11] = 0.6;
            }
            break;
        }
        case 5:
            q[0] = s26;
            byLength(q, c(cond, 1), 5, 9, 0, 3, 3);
            q[4] = 1, q[6] = 1;
            q[5] = fuel(c(cond, 6), k) ? s25 * k * 7 : 0;
            break;
        default: {
            const double l = c(cond, 1) / 10.0;
            q[0] = w.V(4).number();
            q[1] = 1;
            if (l < 4) q[2] = 2, q[3] = 3;
            else if (l < 9) q[2] = 3, q[3] = 3;
            else q[2] = 3, q[3] = 4;
            q[4] = 1, q[6] = 1;
            if (fuel(c(cond, 5), k)) q[5] = s25 * k * 7;
            break;
        }
    }
}

}  // namespace calc::group15
