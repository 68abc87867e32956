#include "foundation/SvdWorkspace.h"

#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxSweeps = 30;

// √(a² + b²) without overflow or underflow of the squares: the larger
// magnitude is taken outside the root.
float Hypot(float a, float b) {
    const float absA = std::fabs(a);
    const float absB = std::fabs(b);
    if (absA > absB) {
        const float ratio = absB / absA;
        return absA * std::sqrt(1.0f + ratio * ratio);
    }
    if (absB == 0.0f) {
        return 0.0f;
    }
    const float ratio = absA / absB;
    return absB * std::sqrt(1.0f + ratio * ratio);
}

// |magnitude| carrying the sign of sign (non-negative for +0).
float WithSignOf(float magnitude, float sign) {
    return sign >= 0.0f ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// True when adding value to reference leaves reference unchanged in single
// precision: value is negligible beside the norm of the bidiagonal form.
bool Negligible(float value, float reference) {
    return std::fabs(value) + reference == reference;
}

void ReportNoConvergence() {
    platform::GetHost().MessageBox("Matrix Iteration Problem\n", platform::kAppTitle, platform::Buttons::Ok,
                                   platform::Icon::Error);
}

}  // namespace

SvdWorkspace::SvdWorkspace() {
    std::memset(U, 0, sizeof U);
    std::memset(V, 0, sizeof V);
    std::memset(w, 0, sizeof w);
    std::memset(superdiagonal_, 0, sizeof superdiagonal_);
}

bool SvdWorkspace::Init(int rows, int columns) {
    const bool fits = rows >= 0 && rows <= kMaxRows && columns >= 0 && columns <= kMaxColumns;
    m = fits ? rows : 0;
    n = fits ? columns : 0;
    std::memset(U, 0, sizeof U);
    std::memset(V, 0, sizeof V);
    std::memset(w, 0, sizeof w);
    cutOff = 0.001f;
    return fits;
}

void SvdWorkspace::Decompose() {
    float* const e = superdiagonal_;
    auto& a = U;

    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!std::isfinite(a[i][j])) {
                // Nothing sensible can be made of it; leave a result that
                // solves to zero and reports every direction as lost.
                std::memset(U, 0, sizeof U);
                std::memset(V, 0, sizeof V);
                std::memset(w, 0, sizeof w);
                for (int k = 1; k <= n; ++k) {
                    V[k][k] = 1.0f;
                }
                ReportNoConvergence();
                return;
            }
        }
    }

    // Householder reduction to upper bidiagonal form: column reflections put
    // the diagonal in w, row reflections the superdiagonal in e. Each vector
    // is scaled by the sum of its magnitudes first to keep the squares in range.
    float g = 0.0f;
    float scale = 0.0f;
    float bidiagonalNorm = 0.0f;
    for (int i = 1; i <= n; ++i) {
        const int next = i + 1;
        e[i] = scale * g;
        g = 0.0f;
        scale = 0.0f;
        float sumSq = 0.0f;
        if (i <= m) {
            for (int k = i; k <= m; ++k) {
                scale += std::fabs(a[k][i]);
            }
            if (scale != 0.0f) {
                for (int k = i; k <= m; ++k) {
                    a[k][i] /= scale;
                    sumSq += a[k][i] * a[k][i];
                }
                const float f = a[i][i];
                g = -WithSignOf(std::sqrt(sumSq), f);
                const float h = f * g - sumSq;
                a[i][i] = f - g;
                for (int j = next; j <= n; ++j) {
                    float dot = 0.0f;
                    for (int k = i; k <= m; ++k) {
                        dot += a[k][i] * a[k][j];
                    }
                    const float factor = dot / h;
                    for (int k = i; k <= m; ++k) {
                        a[k][j] += factor * a[k][i];
                    }
                }
                for (int k = i; k <= m; ++k) {
                    a[k][i] *= scale;
                }
            }
        }
        w[i] = scale * g;
        g = 0.0f;
        scale = 0.0f;
        sumSq = 0.0f;
        if (i <= m && i != n) {
            for (int k = next; k <= n; ++k) {
                scale += std::fabs(a[i][k]);
            }
            if (scale != 0.0f) {
                for (int k = next; k <= n; ++k) {
                    a[i][k] /= scale;
                    sumSq += a[i][k] * a[i][k];
                }
                const float f = a[i][next];
                g = -WithSignOf(std::sqrt(sumSq), f);
                const float h = f * g - sumSq;
                a[i][next] = f - g;
                for (int k = next; k <= n; ++k) {
                    e[k] = a[i][k] / h;
                }
                for (int j = next; j <= m; ++j) {
                    float dot = 0.0f;
                    for (int k = next; k <= n; ++k) {
                        dot += a[j][k] * a[i][k];
                    }
                    for (int k = next; k <= n; ++k) {
                        a[j][k] += dot * e[k];
                    }
                }
                for (int k = next; k <= n; ++k) {
                    a[i][k] *= scale;
                }
            }
        }
        bidiagonalNorm = std::max(bidiagonalNorm, std::fabs(w[i]) + std::fabs(e[i]));
    }

    // Accumulate the row reflections into V, from the last one back.
    for (int i = n; i >= 1; --i) {
        const int next = i + 1;
        if (i < n) {
            if (g != 0.0f) {
                // Two divisions rather than one product avoid an underflow.
                for (int j = next; j <= n; ++j) {
                    V[j][i] = (a[i][j] / a[i][next]) / g;
                }
                for (int j = next; j <= n; ++j) {
                    float dot = 0.0f;
                    for (int k = next; k <= n; ++k) {
                        dot += a[i][k] * V[k][j];
                    }
                    for (int k = next; k <= n; ++k) {
                        V[k][j] += dot * V[k][i];
                    }
                }
            }
            for (int j = next; j <= n; ++j) {
                V[i][j] = 0.0f;
                V[j][i] = 0.0f;
            }
        }
        V[i][i] = 1.0f;
        g = e[i];
    }

    // Accumulate the column reflections into U, over the columns that have one.
    for (int i = std::min(m, n); i >= 1; --i) {
        const int next = i + 1;
        g = w[i];
        for (int j = next; j <= n; ++j) {
            a[i][j] = 0.0f;
        }
        if (g != 0.0f) {
            g = 1.0f / g;
            for (int j = next; j <= n; ++j) {
                float dot = 0.0f;
                for (int k = next; k <= m; ++k) {
                    dot += a[k][i] * a[k][j];
                }
                const float factor = (dot / a[i][i]) * g;
                for (int k = i; k <= m; ++k) {
                    a[k][j] += factor * a[k][i];
                }
            }
            for (int j = i; j <= m; ++j) {
                a[j][i] *= g;
            }
        } else {
            for (int j = i; j <= m; ++j) {
                a[j][i] = 0.0f;
            }
        }
        a[i][i] += 1.0f;
    }

    // Diagonalise the bidiagonal form by implicit-shift QR sweeps, settling
    // one singular value at a time from the last.
    for (int k = n; k >= 1; --k) {
        for (int sweep = 1; sweep <= kMaxSweeps; ++sweep) {
            // Find the start l of the unreduced block ending at k. e[1] is
            // zero by construction, so the search stops at l = 1 at the latest.
            bool cancel = true;
            int l = k;
            for (; l >= 1; --l) {
                if (l == 1 || Negligible(e[l], bidiagonalNorm)) {
                    cancel = false;
                    break;
                }
                if (Negligible(w[l - 1], bidiagonalNorm)) {
                    break;
                }
            }
            if (cancel) {
                // w[l-1] is negligible: rotate e[l] away against the rows below.
                const int before = l - 1;
                float c = 0.0f;
                float s = 1.0f;
                for (int i = l; i <= k; ++i) {
                    const float f = s * e[i];
                    e[i] = c * e[i];
                    if (Negligible(f, bidiagonalNorm)) {
                        break;
                    }
                    g = w[i];
                    float h = Hypot(f, g);
                    w[i] = h;
                    h = 1.0f / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 1; j <= m; ++j) {
                        const float y = a[j][before];
                        const float z = a[j][i];
                        a[j][before] = y * c + z * s;
                        a[j][i] = z * c - y * s;
                    }
                }
            }
            float z = w[k];
            if (l == k) {
                // Converged; keep the singular value non-negative.
                if (z < 0.0f) {
                    w[k] = -z;
                    for (int j = 1; j <= n; ++j) {
                        V[j][k] = -V[j][k];
                    }
                }
                break;
            }
            if (sweep == kMaxSweeps) {
                // Report, make this last sweep and go on with the next value,
                // so that a result is always returned.
                ReportNoConvergence();
            }

            // Shift from the trailing 2×2 block.
            float x = w[l];
            const int before = k - 1;
            float y = w[before];
            g = e[before];
            float h = e[k];
            float f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0f * h * y);
            g = Hypot(f, 1.0f);
            f = ((x - z) * (x + z) + h * ((y / (f + WithSignOf(g, f))) - h)) / x;

            // Chase the bulge down the block with Givens rotations.
            float c = 1.0f;
            float s = 1.0f;
            for (int j = l; j <= before; ++j) {
                const int i = j + 1;
                g = e[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = Hypot(f, h);
                e[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int row = 1; row <= n; ++row) {
                    const float vx = V[row][j];
                    const float vz = V[row][i];
                    V[row][j] = vx * c + vz * s;
                    V[row][i] = vz * c - vx * s;
                }
                z = Hypot(f, h);
                w[j] = z;
                if (z != 0.0f) {
                    z = 1.0f / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int row = 1; row <= m; ++row) {
                    const float uy = a[row][j];
                    const float uz = a[row][i];
                    a[row][j] = uy * c + uz * s;
                    a[row][i] = uz * c - uy * s;
                }
            }
            e[l] = 0.0f;
            e[k] = f;
            w[k] = x;
        }
    }
}

float SvdWorkspace::TruncateSingularValues() {
    largest = 0.0f;
    smallest = 1.0e9f;
    for (int j = 1; j <= n; ++j) {
        largest = std::max(largest, w[j]);
        smallest = std::min(smallest, w[j]);
    }
    if (largest < 0.00001f) {
        largest = 1.0f;
    }
    if (n <= 0) {
        return 1000000.0f;
    }
    float smallestRatio = 1000000.0f;
    int discarded = 0;
    for (int j = 1; j <= n; ++j) {
        const float ratio = w[j] / largest;
        smallestRatio = std::min(smallestRatio, ratio);
        if (ratio < cutOff) {
            w[j] = 0.0f;
            ++discarded;
        }
    }
    return discarded > 0 ? -static_cast<float>(discarded) : smallestRatio;
}

void SvdWorkspace::Solve(const float* b, float* x) {
    TruncateSingularValues();
    // coefficient[j] = (column j of U · b) / w[j], nothing for discarded values.
    float coefficient[kRowLength] = {};
    for (int j = 1; j <= n; ++j) {
        if (w[j] != 0.0f) {
            float dot = 0.0f;
            for (int i = 1; i <= m; ++i) {
                dot += U[i][j] * b[i];
            }
            coefficient[j] = dot / w[j];
        }
    }
    for (int j = 1; j <= n; ++j) {
        float sum = 0.0f;
        for (int k = 1; k <= n; ++k) {
            sum += V[j][k] * coefficient[k];
        }
        x[j] = sum;
    }
}
