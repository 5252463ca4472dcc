#include "files/NumberField.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cmath>

namespace {

// A window toolkit may set LC_NUMERIC to a locale with a decimal comma; files always use the
// point.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

int NumberFieldValue(const CString& field) {
    const locale_t loc = CLocale();
    const double value = loc != static_cast<locale_t>(nullptr)
                             ? strtod_l(field.GetString(), nullptr, loc)
                             : strtod(field.GetString(), nullptr);
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);  // in range here, so truncation toward zero is defined
}
