#pragma once

namespace mino {

// Writes `value` in the fewest digits that read back as the same float (or double): 0.45f as
// "0.45", not "0.449999988"; fixed notation unless the exponent form is shorter. The same text
// on every platform (std::to_chars of a float is missing from some standard libraries, the web's
// among them), so logs and dumps compare byte for byte. `out` holds at least 32 characters;
// returns the end of what was written.
char* WriteShortest(char* out, float value);
char* WriteShortest(char* out, double value);

}  // namespace mino
