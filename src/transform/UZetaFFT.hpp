#pragma once
// TZetaFFT, the program's Fourier-transform component: five tables of extended values for
// up to 2^21 points, and the discrete Fourier transform of N of them, forward (kernel
// e^(+iθ)) or inverse (e^(-iθ)), normalised by 1/√N both ways. Powers of two take the fast
// path; other counts up to 4,096 are summed directly; other counts are left untransformed.
#include "core/message_sink.hpp"
#include "transform/extended_table.hpp"
#include "transform/radix4_plan.hpp"
#include "transform/unit_roots.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace distorsia {

// The largest exponent that Puissance2 accepts without warning and ExposantDe2 recognises.
inline constexpr std::int32_t ExposantMax = 21;

// 2^|e|, by |e| doublings with the integer-overflow error (|e| >= 31); an exponent outside
// 1 .. ExposantMax first shows "erreur d'exposant" on the platform.
std::int32_t Puissance2(std::int32_t e, MessageSink& platform);

// k when n = 2^k with 1 <= k <= ExposantMax, otherwise 0 (so 1 = 2^0 gives 0).
std::int32_t ExposantDe2(std::int32_t n);

enum class TtableauMesures : std::uint8_t { mesure1, mesure2, module, partieReelle, partieImaginaire, mesures1Et2 };

class TZetaFFT {
public:
    // The platform stands for the owner: the component's messages go through it.
    explicit TZetaFFT(MessageSink& platform);

    // direction +1 (forward: the real samples Mesure1[0 .. n-1]) or -1 (inverse: the points
    // PartieReelle/PartieImaginaire[0 .. n-1] as they stand). Afterwards positions 0 .. n-1 of
    // PartieReelle, PartieImaginaire and Module hold the result, and position n of both part
    // tables a copy of point n-1. Returns false, changing nothing, for another direction or
    // for n above TailleMax; n = 0 is the division-by-zero error and n < 0 the
    // invalid-operation error, both before any table changes.
    bool Transformer(std::int32_t direction, std::int32_t n);

    // Capacity in points, 2^ExposantMax; declared first because the tables are sized from it.
    const std::int32_t TailleMax;

    // The one persisted setting; nothing in the component reads it.
    TtableauMesures TableauxDeResultats = TtableauMesures::mesure1;

    ExtendedTable Mesure1;            // real input of a forward run, TailleMax + 1 values
    ExtendedTable Mesure2;            // kept, never read: a second input table the component offers
    ExtendedTable Module;             // moduli of the result points, TailleMax + 1 values
    ExtendedTable PartieReelle;       // real parts, TailleMax + 2 values
    ExtendedTable PartieImaginaire;   // imaginary parts, TailleMax + 2 values

private:
    // Between runs the points stand at positions 0 .. N-1 of the part tables. The fast path
    // works there; the direct sum and the untransformed counts work at positions 1 .. N and
    // move the points up before and down after.
    void TransformeeRapide(std::int32_t direction, std::int32_t n);
    void ChargerMesure1(std::int32_t n);
    void RemonterResultats(std::int32_t n);
    void TransformeeDirecte(std::int32_t direction, std::int32_t n);
    void DescendreResultats(std::int32_t n);
    void CalculerModules(std::int32_t n, bool mirrored);

    long double* WorkRe() { return PartieReelle.data() + 1; }
    long double* WorkIm() { return PartieImaginaire.data() + 1; }

    // Made on the first run of a count and kept for the following runs of the same count.
    std::unique_ptr<Radix4Plan> fastPlan_;
    std::vector<Root> directRoots_;   // e^(2πi·j/N), j < N, for the direct sum of N points
};

} // namespace distorsia
