// SPDX-License-Identifier: GPL-3.0-or-later
// picture : a drawing of the key as a list of shapes in its own coordinates,
// drawn by two back ends: SVG text (svgplot) for the pages and files the key
// writes, and a QPainter on any paint device (picturepaint) for its PDFs, so
// that no document needs an SVG renderer.
#pragma once

#include <string>
#include <vector>

struct Shape {
    enum class Kind { Rect, Line, Polyline, Polygon, Text };
    Kind kind = Kind::Line;
    // Line, Polyline, Polygon: x0, y0, x1, y1, …; Rect: x, y, width, height;
    // Text: x and the baseline's y.
    std::vector<double> xy;
    std::string stroke = "none";   // a colour as SVG names it ("black", "#c0c0c0"), or "none"
    std::string fill = "none";
    double strokeWidth = 1;
    bool hairline = false;         // a pixel of the display wide at any size
    bool crisp = false;            // drawn without antialiasing (the graticule)
    bool roundJoins = false;
    double fontSize = 0;           // Text: in the picture's units
    std::string text;              // Text: UTF-8
};

struct Picture {
    double width = 0, height = 0;   // the picture's own coordinates, from the top left
    double shownWidth = 0;          // its width where it is shown, px (its height in proportion)
    std::string title;              // what it shows, for a reader of the SVG; not drawn
    std::vector<Shape> shapes;      // in drawing order
};
