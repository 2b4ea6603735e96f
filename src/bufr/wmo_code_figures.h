#pragma once

// Code figures of the alphanumeric code tables made from the measured numbers BUFR sends,
// so that a BUFR report fills the same coded slots as an FM 12 report.

namespace brisowell {

// Code table 2700 (oktas) from a total cloud cover in per cent; 113 % (sky obscured) is 9.
int OktasFromPercent(double percent);

// Code table 4377 (VV) from a horizontal visibility in metres.
int VisibilityCodeFromMetres(double metres);

// Code table 1600 (h, the lowest cloud base) from a height in metres.
int CloudBaseCodeFromMetres(double metres);

// Code table 1677 (hshs, the base of a cloud layer) from a height in metres.
int LayerHeightCodeFromMetres(double metres);

} // namespace brisowell
