#pragma once

// Line widths and spacings in picture pixels, as in the pictures.
namespace frame::style {
constexpr double kOutlineWidth = 1.1;
constexpr double kCoastWidth = 0.8;
constexpr double kGraticuleWidth = 0.75;
constexpr int kGraticuleStep = 30;
} // namespace frame::style
