#pragma once

namespace lb {

/// Has the search for a font's rendering settings weigh only the faces of the font's own file, when the
/// request names one. Qt makes that search for every size and weight of a font that it loads, on every
/// thread that lays text out or draws it, and the machine's own search weighs every installed face: with
/// the two thousand of a full set of Noto fonts, a millisecond or more each time. The answer is the same,
/// as a face of the named file always wins that search. Call it once at the start.
void matchFontsWithinTheirFile();

} // namespace lb
