#include "Trig.h"

#include <cmath>

namespace kestrum {

namespace {

// pi/2 split so that k * part is exact for the k met here (Cody and Waite).
constexpr double kTwoOverPi = 0.63661977236758134308;
constexpr double kPiOver2Hi = 1.57079632673412561417e+00;
constexpr double kPiOver2Mid = 6.07710050650619224932e-11;
constexpr double kPiOver2Lo = 2.02226624879595063154e-21;

// Taylor series on |r| <= pi/4, evaluated in a fixed order.
double SinKernel(double r) {
    const double r2 = r * r;
    double p = -1.0 / 1307674368000.0;  // -1/15!
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

}  // namespace

void SinCos(double x, double& s, double& c) {
    // Angles here are at most a few turns; the shot's aim is wrapped before it gets here.
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kPiOver2Hi) - k * kPiOver2Mid) - k * kPiOver2Lo;
    const double sr = SinKernel(r);
    const double cr = CosKernel(r);
    const double q = k - 4.0 * std::floor(k / 4.0);
    if (q == 0.0) {
        s = sr;
        c = cr;
    } else if (q == 1.0) {
        s = cr;
        c = -sr;
    } else if (q == 2.0) {
        s = -sr;
        c = -cr;
    } else {
        s = -cr;
        c = sr;
    }
}

}  // namespace kestrum
