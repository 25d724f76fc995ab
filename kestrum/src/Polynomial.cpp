/*
 * Finds when a polynomial of degree four or less first drops to zero or below. FirstEntry cuts the
 * interval at the derivative's roots, so that the function runs one way on each piece and a sign
 * change there brackets a single crossing. RootsIn finds those derivative roots by the same
 * cutting, recursing down to closed forms for degrees one and two. Refine narrows a bracket while
 * its low end stays on the starting side.
 */
#include "Polynomial.h"

#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// Strips exact zeros only, so a tiny leading coefficient still counts. A constant gives 0, which
// RootsIn treats as having no roots.
int Degree(const double c[5]) {
    int d = 4;
    while (d > 0 && c[d] == 0.0) {
        --d;
    }
    return d;
}

void Derivative(const double c[5], double d[5]) {
    d[0] = c[1];
    d[1] = 2.0 * c[2];
    d[2] = 3.0 * c[3];
    d[3] = 4.0 * c[4];
    d[4] = 0.0;
}

// Safeguarded Newton inside a bracket [lo, hi] where f(lo) and f(hi) differ in sign. Returns
// the end of the final bracket whose sign equals f(lo)'s, within about 1e-12 of the root.
double Refine(const double c[5], double lo, double hi) {
    constexpr double kTolerance = 1e-12;
    double d[5];
    Derivative(c, d);
    const bool loPositive = EvaluatePolynomial(c, lo) > 0.0;
    auto sideOfLo = [&](double x) { return (EvaluatePolynomial(c, x) > 0.0) == loPositive; };
    double x = 0.5 * (lo + hi);
    for (int i = 0; i < 100; ++i) {
        const double fx = EvaluatePolynomial(c, x);
        if ((fx > 0.0) == loPositive) {
            lo = x;
        } else {
            hi = x;
        }
        if (!(hi - lo > kTolerance)) {
            break;
        }
        const double dx = EvaluatePolynomial(d, x);
        double next = dx != 0.0 ? x - fx / dx : 0.5 * (lo + hi);
        // Written as a negation so that a NaN step also falls back to bisection.
        if (!(next > lo && next < hi)) {
            next = 0.5 * (lo + hi);
        } else if (std::fabs(next - x) <= kTolerance) {
            // Newton has converged: close the bracket around its answer.
            const double a = std::max(lo, next - kTolerance);
            const double b = std::min(hi, next + kTolerance);
            // Each end moves only after its sign is checked, so the bracket still holds the
            // crossing when Newton stopped short of it.
            if (sideOfLo(a)) {
                lo = a;
            }
            if (!sideOfLo(b)) {
                hi = b;
            }
            if (!(hi - lo > 2.0 * kTolerance)) {
                break;
            }
            next = 0.5 * (lo + hi);
        }
        x = next;
    }
    return lo;
}

// Sorted real roots in the open interval (lo, hi); returns their count (at most 4).
int RootsIn(const double c[5], double lo, double hi, double out[4]) {
    const int deg = Degree(c);
    if (deg == 0) {
        return 0;
    }
    if (deg == 1) {
        const double r = -c[0] / c[1];
        if (r > lo && r < hi) {
            out[0] = r;
            return 1;
        }
        return 0;
    }
    if (deg == 2) {
        const double disc = c[1] * c[1] - 4.0 * c[2] * c[0];
        if (disc < 0.0) {
            return 0;
        }
        // Adds two terms of like sign to avoid cancellation, then gets the other root from the
        // product of the roots. For t^2 - 3t + 2, q is 2, so the roots are 2 / 1 and 2 / 2,
        // swapped below into 1, 2.
        const double q = -0.5 * (c[1] + std::copysign(std::sqrt(disc), c[1]));
        double r0 = q / c[2];
        double r1 = q != 0.0 ? c[0] / q : r0;
        if (r1 < r0) {
            const double t = r0;
            r0 = r1;
            r1 = t;
        }
        int n = 0;
        if (r0 > lo && r0 < hi) {
            out[n++] = r0;
        }
        // A double root is reported once.
        if (r1 > lo && r1 < hi && (n == 0 || r1 > out[0])) {
            out[n++] = r1;
        }
        return n;
    }
    double d[5];
    Derivative(c, d);
    double crit[4];
    const int nc = RootsIn(d, lo, hi, crit);
    double points[6];
    int np = 0;
    points[np++] = lo;
    for (int i = 0; i < nc; ++i) {
        points[np++] = crit[i];
    }
    points[np++] = hi;
    int n = 0;
    for (int i = 0; i + 1 < np && n < 4; ++i) {
        const double a = points[i];
        const double b = points[i + 1];
        const double fa = EvaluatePolynomial(c, a);
        const double fb = EvaluatePolynomial(c, b);
        if ((fa > 0.0 && fb < 0.0) || (fa < 0.0 && fb > 0.0)) {
            out[n++] = Refine(c, a, b);
        } else if (fb == 0.0 && b < hi) {
            // Catches a root lying exactly on a cut, such as a curve that touches zero without
            // changing sign.
            out[n++] = b;
        }
    }
    return n;
}

}  // namespace

double EvaluatePolynomial(const double c[5], double t) {
    return (((c[4] * t + c[3]) * t + c[2]) * t + c[1]) * t + c[0];
}

double FirstEntry(const double c[5], double tMax) {
    if (!(tMax >= 0.0)) {
        return -1.0;
    }
    const double f0 = c[0];
    // Starting at or below zero counts as entry only while falling; a touching pair that moves
    // apart gets no immediate contact.
    if (f0 <= 0.0 && c[1] < 0.0) {
        return 0.0;
    }
    double d[5];
    Derivative(c, d);
    double crit[4];
    const int nc = RootsIn(d, 0.0, tMax, crit);
    double points[6];
    int np = 0;
    points[np++] = 0.0;
    for (int i = 0; i < nc; ++i) {
        points[np++] = crit[i];
    }
    points[np++] = tMax;
    for (int i = 0; i + 1 < np; ++i) {
        const double fa = EvaluatePolynomial(c, points[i]);
        const double fb = EvaluatePolynomial(c, points[i + 1]);
        // Needs a positive start, so a curve that begins below zero must first rise above it
        // before it can enter.
        if (fa > 0.0 && fb <= 0.0) {
            return Refine(c, points[i], points[i + 1]);
        }
    }
    return -1.0;
}

}  // namespace kestrum
