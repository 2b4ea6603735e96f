#include "core/printing/number_box.h"

#include "core/common/numbers.h"
#include "core/printing/grid_page_range.h"

#include <utility>

namespace brisowell {

int RoundedLeadingNumber(std::string_view text) { return RoundHalfEven32(LeadingNumber(text)); }

NumberBoxCorrection CorrectNumberBox(std::string_view text, int upper)
{
    // Built once rather than assigned over, which also keeps g++ 12 from a false -Wrestrict alarm.
    const double v = LeadingNumber(text);
    std::string corrected = v > upper ? std::to_string(upper) : std::string(text);
    if (!(LeadingNumber(corrected) >= 1.0))
        corrected = std::string(1, '1');
    const int value = RoundedLeadingNumber(corrected);
    return {std::move(corrected), value};
}

} // namespace brisowell
