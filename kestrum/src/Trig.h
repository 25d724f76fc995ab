#pragma once

namespace kestrum {

// Sine and cosine from plain IEEE arithmetic only, so that every machine gets the same bits
// (the system's maths library may pick different code paths per processor).
void SinCos(double x, double& s, double& c);

}  // namespace kestrum
