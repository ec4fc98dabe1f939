#pragma once

namespace core {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// Top-left corner that centres a window of the given size in `area`, never
// left of or above the area's own corner.
Point CentredOrigin(const Area& area, int width, int height);

// Top-left corner that centres a dialog horizontally and puts its top one
// third down `area`.
Point DialogOrigin(const Area& area, int width, int height);

}  // namespace core
