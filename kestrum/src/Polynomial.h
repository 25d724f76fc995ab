#pragma once

namespace kestrum {

// Polynomials of degree <= 4 as c[0] + c[1] t + ... + c[4] t^4.
double EvaluatePolynomial(const double c[5], double t);

// The first time in [0, tMax] at which f enters f <= 0 from f > 0; 0 when f(0) <= 0 and f is
// falling there. Returns a time on the positive side of the crossing (never inside), or a
// negative value when f does not enter within the interval.
double FirstEntry(const double c[5], double tMax);

}  // namespace kestrum
