#include "window_place.h"

#include <algorithm>

namespace core {

Point CentredOrigin(const Area& area, int width, int height)
{
    return {area.x + std::max(0, (area.width - width) / 2),
            area.y + std::max(0, (area.height - height) / 2)};
}

Point DialogOrigin(const Area& area, int width, int height)
{
    return {area.x + std::max(0, (area.width - width) / 2),
            area.y + std::max(0, std::min(area.height / 3, area.height - height))};
}

}  // namespace core
