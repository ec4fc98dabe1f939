#include "window_metrics.h"

#include <cstdint>

namespace core {

int ClientHeightFor(bool detailsButtonFlat)
{
    return detailsButtonFlat ? kExpandedClientHeight : kCompactClientHeight;
}

DetailsToggle ToggleDetails(bool detailsButtonFlat)
{
    return {!detailsButtonFlat};
}

int ScaleToDpi(int length, int dpi)
{
    // In 64 bits the product cannot overflow; the rounding mirrors MulDiv so
    // both front ends and Windows itself agree on every pixel.
    const std::int64_t product = std::int64_t{length} * dpi;
    const std::int64_t half = kDesignDpi / 2;
    const std::int64_t scaled = product >= 0 ? (product + half) / kDesignDpi
                                             : -((-product + half) / kDesignDpi);
    return static_cast<int>(scaled);
}

}  // namespace core
