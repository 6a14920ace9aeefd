#include "core/extended_trig.hpp"

#include "core/errors.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace distorsia {
namespace {

// Arguments are reduced to r = x - k*pi/2 with |r| <= pi/4, r carried as head + tail (those
// just above pi/4 are taken as they are, like the C library does). For |r| >= 0.1484375 the evaluation
// splits |r| as h + l, with h one of 83 points spaced 1/128 and |l| <= 1/256, and uses
// sin(h + l) = sin h cos l + cos h sin l (and the like for cos): the products with the
// short series of l stay below 2^-8 of the result, so the final addition is the only
// rounding that matters. Below 0.1484375 a Taylor series of r alone is used. This is the
// scheme of the C library's x87 sinl/cosl (the same table points, the same order of
// operations, the tail dropped for small r), which is why the two agree bit for bit almost
// everywhere; a kernel more accurate than theirs would disagree with them in a few percent
// of the results, since they are off by one unit in the last place that often.

// Below this (significand C90FDAA3 00000000, just above pi/4) the argument is used as it is.
constexpr long double NoReductionBound = 0xc90fdaa3p-32L;
// Up to here k = round(x*2/pi) has at most 24 bits, so k*PiOver2Part1 and k*PiOver2Part2
// are exact and x - k*PiOver2Part1 is exact too.
constexpr long double ReductionLimit = 0x1p24L;

// pi/2 = PiOver2Part1 + PiOver2Part2 + PiOver2Part3 to about 2^-146: the first two keep
// 40 significant bits, the third is rounded to 64.
constexpr long double PiOver2Part1 = 0xc90fdaa221000000p-63L;
constexpr long double PiOver2Part2 = 0xd18469898c000000p-104L;
constexpr long double PiOver2Part3 = 0xc51701b839a25205p-144L;
// pi/4 = QuarterPiHigh + QuarterPiLow, each rounded to 64 bits.
constexpr long double QuarterPiHigh = 0xc90fdaa22168c235p-64L;
constexpr long double QuarterPiLow = -0xece675d1fc8f8cbbp-130L;
constexpr long double TwoOverPi = 0xa2f9836e4e44152ap-64L;
// Adding 1.5*2^63 to |t| < 2^62 leaves round(t) in the low bits of the significand (its
// unit in the last place is 1), without the cost of nearbyintl's environment handling.
constexpr long double RoundingShift = 0x1.8p63L;

constexpr long double SmallArgument = 0.1484375L;
constexpr long double TinyArgument = 0x1p-33L; // sin r = r and cos r = 1 below this
constexpr long double TableStep = 1.0L / 128.0L;
constexpr int FirstTablePoint = 19; // SmallArgument = 19/128
// In [2^56, 2^57) the unit in the last place is 1/128.
constexpr long double TableStepShift = 0x1p56L;

// 1/n!, rounded once: n! is exact in extended precision up to 20!.
constexpr long double InverseFactorial(int n)
{
    long double f = 1.0L;
    for (int i = 2; i <= n; ++i)
        f *= static_cast<long double>(i);
    return 1.0L / f;
}

constexpr long double S3 = -InverseFactorial(3);
constexpr long double S5 = InverseFactorial(5);
constexpr long double S7 = -InverseFactorial(7);
constexpr long double S9 = InverseFactorial(9);
constexpr long double S11 = -InverseFactorial(11);
constexpr long double S13 = InverseFactorial(13);
constexpr long double S15 = -InverseFactorial(15);
constexpr long double S17 = InverseFactorial(17);
constexpr long double C2 = -InverseFactorial(2);
constexpr long double C4 = InverseFactorial(4);
constexpr long double C6 = -InverseFactorial(6);
constexpr long double C8 = InverseFactorial(8);
constexpr long double C10 = -InverseFactorial(10);
constexpr long double C12 = InverseFactorial(12);
constexpr long double C14 = -InverseFactorial(14);
constexpr long double C16 = InverseFactorial(16);

// cos h and sin h at h = 0.1484375 + i/128, i = 0..82 (the last point is the first past
// pi/4), each as the value rounded to 64 bits plus the rounded remainder. Computed with
// 400-bit arithmetic.
struct TablePoint {
    long double cosHigh, cosLow, sinHigh, sinLow;
};
constexpr TablePoint Table[83] = {
    {0xfd2f5320e1b79021p-64L, -0xc9644ba0ce10c6abp-129L, 0x977142f255c47436p-66L, 0xbc3e8847ea1c67adp-131L}, // 0
    {0xfce1a053e621438bp-64L, 0xdac18edd188b7e15p-129L, 0x9f598962eb365a90p-66L, -0xa665264d1bc1535ep-131L}, // 1
    {0xfc8ffa01ba680741p-64L, 0xfc0b2c561b3fbe40p-129L, 0xa73f526e2f93d995p-66L, -0xc49aa7f1a07decb6p-131L}, // 2
    {0xfc3a6170f767ac73p-64L, 0xbac7b3353a873c3bp-129L, 0xaf227e7d09379521p-66L, 0xef3e701d928a4a96p-131L}, // 3
    {0xfbe0d7f7fef11e71p-64L, -0xab788ea81612b750p-129L, 0xb702ee02d26a5fffp-66L, -0xcb1722e072462085p-132L}, // 4
    {0xfb835efcf670dd2dp-64L, -0xc80c36dcb408af61p-131L, 0xbee0817dd795a8adp-66L, 0xb50e23c97c2b12c4p-131L}, // 5
    {0xfb21f7f5c156696bp-64L, 0xac1fe28ac5fd7667p-136L, 0xc6bb1977d54a1dbep-66L, 0xbb3a688d59c4c91cp-134L}, // 6
    {0xfabca467fb3cb8f2p-64L, -0xbe583f89c5731487p-130L, 0xce9296867618919cp-66L, 0x87b016226fa7d28ap-131L}, // 7
    {0xfa5365e8f1d3ca28p-64L, -0x83c494512a3364d0p-129L, 0xd666d94bd03b2667p-66L, 0xf895052642b0ef0bp-131L}, // 8
    {0xf9e63e1d9e8b6f6fp-64L, 0xb8a5aeb96d7b6704p-130L, 0xde37c276e30ccb38p-66L, 0xd2b53d865582e452p-132L}, // 9
    {0xf9752eba9fff6b99p-64L, -0xf7a82a4a9f56ad9ap-129L, 0xe60532c4144d14f3p-66L, -0xd09bc87c6b2b990ap-133L}, // 10
    {0xf90039843324f9b9p-64L, 0x8082d833096d97dap-129L, 0xedcf0afdad2e7d9ap-66L, 0xef9499c81f0d9651p-132L}, // 11
    {0xf887604e2c39dbb2p-64L, 0xe4ec5825059a78a0p-132L, 0xf5952bfc572d15e8p-66L, 0xfca854698aba3304p-132L}, // 12
    {0xf80aa4fbef750ba8p-64L, -0xf859868d40d60eb8p-129L, 0xfd5776a798abb5d4p-66L, 0x9debdc7351e8b1afp-131L}, // 13
    {0xf78a098069792dabp-64L, -0x86c237b4dc9074b3p-129L, 0x828ae5fb28aadcc9p-65L, -0xc29dfd8ec7722b84p-132L}, // 14
    {0xf7058fde0788dfc8p-64L, 0xb71fd10f13c9e84ap-133L, 0x866806779b21acc1p-65L, -0xc28324f8ad1eeeb9p-130L}, // 15
    {0xf67d3a26af7d07aap-64L, 0x97ada855f1800d00p-129L, 0x8a430d54a6ef5641p-65L, 0xefc9493d4b8e81aap-130L}, // 16
    {0xf5f10a7bb77d3dfap-64L, 0xc1da8b5784278328p-132L, 0x8e1beb2635c3b28cp-65L, 0xedfc1b9fe8ffc637p-133L}, // 17
    {0xf561030ddd7a7896p-64L, 0xea9f4a32c6521555p-132L, 0x91f29088d579ad62p-65L, -0x80334eff185e4d91p-132L}, // 18
    {0xf4cd261d3e6c15bbp-64L, 0xda721d618c34ab00p-130L, 0x95c6ee21f5a4f915p-65L, 0xa7133e5b00d466e7p-130L}, // 19
    {0xf43575f94d4f6b27p-64L, 0xbd7eddac534a992bp-130L, 0x9998f4a024fc3bc2p-65L, -0xd252fcf3f4e6b821p-130L}, // 20
    {0xf399f500c9e9fd38p-64L, -0xa2cd51b384a8ef12p-129L, 0x9d6894bb4e9ec004p-65L, 0xf554121e0e69c511p-133L}, // 21
    {0xf2faa5a1b74e82fdp-64L, 0xc3f40bf22ee701d2p-129L, 0xa135bf34f734b41fp-65L, -0xe3ab82e2cfaf335fp-131L}, // 22
    {0xf2578a595224dd2ep-64L, 0xd7f45d65f3398ceap-129L, 0xa50064d879e90304p-65L, 0xee9aec23ab20b082p-130L}, // 23
    {0xf1b0a5b406b526d9p-64L, -0xf275402a46e5e467p-129L, 0xa8c8767b453bd367p-65L, -0xa3aa8443c3334130p-130L}, // 24
    {0xf105fa4d66b607a6p-64L, 0xfa89c084e4a40887p-129L, 0xac8de4fd17acb97cp-65L, 0xe97587fc195c8a44p-130L}, // 25
    {0xf0578ad01ede7080p-64L, -0xb8c7ec4728cf6a02p-129L, 0xb050a1483c3ba8d9p-65L, -0x9fd15dbb32444032p-136L}, // 26
    {0xefa559f5ec3aec3ap-64L, 0x9d6066324f145a84p-129L, 0xb4109c51c6bfb44fp-65L, -0x9202444aace28b31p-132L}, // 27
    {0xeeef6a879146af0cp-64L, -0xc8d42ba2bea7e584p-133L, 0xb7cdc719d012aa85p-65L, 0xf053ba76834d9210p-130L}, // 28
    {0xee35bf5ccac89053p-64L, -0xc9b889232cb16e07p-130L, 0xbb8812abb2109e91p-65L, 0xa519d68926379761p-130L}, // 29
    {0xed785b5c44741b45p-64L, -0xd8752868c598ebd6p-129L, 0xbf3f701e436a6c94p-65L, -0xef36afd6bc774eb4p-130L}, // 30
    {0xecb7417b8d4ee3ffp-64L, -0xf21516fe3156dc38p-130L, 0xc2f3d094134a4b15p-65L, -0xfc592814c7f06b68p-130L}, // 31
    {0xebf274bf0bda4f62p-64L, 0x88fcad4126c4cf32p-129L, 0xc6a5253ba4c97a89p-65L, 0x80ba9d98c9762aa3p-130L}, // 32
    {0xeb29f839f201fd14p-64L, -0x8d90d2fb0dd2b0e2p-129L, 0xca535f4faa36252cp-65L, 0xc7b065f02a102847p-130L}, // 33
    {0xea5dcf0e30cf03e7p-64L, -0xd1221e9c27b35d41p-129L, 0xcdfe701740288214p-65L, -0xe32e6fa7ae02d015p-131L}, // 34
    {0xe98dfc6c6be031e6p-64L, 0xdd3089cbdd18a75bp-132L, 0xd1a648e628664f2ep-65L, 0xef1c4af313337712p-130L}, // 35
    {0xe8ba8393eca7821bp-64L, -0xb5384f96dc93dfddp-129L, 0xd54adb1d0493b69dp-65L, 0xd829d87f8fe79567p-130L}, // 36
    {0xe7e367d2956cfb17p-64L, -0x92abdc357cc65ff5p-129L, 0xd8ec182990b0b4a4p-65L, -0x90b2e67d464eb54ep-130L}, // 37
    {0xe708ac84d4172a3ep-64L, 0x9cdd98884d0a7850p-130L, 0xdc89f186dd621439p-65L, -0xad2f6c3ff0b2b846p-132L}, // 38
    {0xe62a551594b970a7p-64L, 0xe162ba83a981c908p-129L, 0xe02458bd8a05191ap-65L, -0xcc540b02cbf333c8p-136L}, // 39
    {0xe54864fe33e8575dp-64L, -0xa81485e3461c9cafp-129L, 0xe3bb3f63fe8cef0ap-65L, 0xeb2e5c2a7d9ca71cp-130L}, // 40
    {0xe462dfc670d421abp-64L, 0xf468564048a3c51bp-130L, 0xe74e971ea528f6d0p-65L, 0xdd7b494759fd810cp-131L}, // 41
    {0xe379c9045f29d518p-64L, -0xedfdd56da0f7ea13p-130L, 0xeade51a023b30a51p-65L, 0x9129d7f0a71de6f6p-130L}, // 42
    {0xe28d245c58baef72p-64L, 0x89788caaf000f10ep-130L, 0xee6a60a994e4d21bp-65L, -0xce47a38099865318p-130L}, // 43
    {0xe19cf580eeec046bp-64L, -0xbd7ba0b16ff02621p-129L, 0xf1f2b60ac153477bp-65L, -0x9042133f11e39cf7p-131L}, // 44
    {0xe0a94032dbea7ceep-64L, -0x8444c4ba0a0a4cf5p-129L, 0xf57743a2582f7f44p-65L, -0x9b43c9b027c8499ap-130L}, // 45
    {0xdfb20840f3a9b36fp-64L, 0xf5c58a2a6851216cp-129L, 0xf8f7fb5e27cbda2ep-65L, 0x84be29d496fec44fp-130L}, // 46
    {0xdeb7518814a7a932p-64L, -0x8866ee7dec657c76p-129L, 0xfc74cf3b55e4b8cfp-65L, -0xd5ea1a5feb97b4dfp-131L}, // 47
    {0xddb91ff318799173p-64L, -0x85b75a5eb8eec15dp-129L, 0xffedb14697abd1f5p-65L, -0xacda2df492ba9884p-130L}, // 48
    {0xdcb7777ac4207051p-64L, 0xd1e63c7d6f019d39p-129L, 0x81b149ce34caa5a5p-64L, -0xcd78397b01594aacp-131L}, // 49
    {0xdbb25c25b8260c15p-64L, -0x91843671366e48f4p-132L, 0x8369b434a372da7fp-64L, -0x946eb1c039263c3fp-129L}, // 50
    {0xdaa9d20860827064p-64L, -0x86b8fd85ea859b34p-134L, 0x852010f4f0800521p-64L, 0xde2f6375851d4f42p-130L}, // 51
    {0xd99ddd44e44a43d5p-64L, -0xad717049ab7efbe4p-130L, 0x86d45935ab396cb5p-64L, -0xdef0bee908d58655p-131L}, // 52
    {0xd88e820b1526311ep-64L, -0xaa78410fcf9596b2p-130L, 0x88868625b4e1dbb2p-64L, 0xc4cc404cc08949c8p-130L}, // 53
    {0xd77bc4985e93a608p-64L, -0xd89e5d1be510e510p-130L, 0x8a3690fc5bfc11c0p-64L, -0xd5943b18caf5da17p-129L}, // 54
    {0xd665a937b4ef2b1fp-64L, 0xdaa375adb3114883p-129L, 0x8be472f9776d809bp-64L, -0xd477e8edbc29c299p-132L}, // 55
    {0xd54c3441844897fdp-64L, -0xe0f581f3541c8b2dp-129L, 0x8d902565817ee784p-64L, -0xc863865daff3fdcdp-129L}, // 56
    {0xd42f6a1b9f0168cep-64L, -0xfce3d09c3726cfb2p-132L, 0x8f39a191b2ba6123p-64L, -0xb80b617c54b80058p-129L}, // 57
    {0xd30f4f392c357ab0p-64L, 0xcc38bf514fb364ccp-129L, 0x90e0e0d81ca67879p-64L, 0xd992591d518502b8p-129L}, // 58
    {0xd1ebe81a95ee752ep-64L, 0x9144d79a65add246p-129L, 0x9285dc9bc45dd9eap-64L, 0xf40915ef33967106p-130L}, // 59
    {0xd0c5394d77222819p-64L, 0xbc4ae6d806ae8e10p-129L, 0x94288e48bd0335fcp-64L, 0x838997a524092f52p-129L}, // 60
    {0xcf9b476c897c25c6p-64L, -0x80315e45819ee2a1p-129L, 0x95c8ef544210ec0cp-64L, -0xdc76c85aabec2f5dp-129L}, // 61
    {0xce6e171f92f2e27fp-64L, 0xc8894c9fb110376cp-130L, 0x9766f93cd18413a7p-64L, -0xaa07c607207aea89p-129L}, // 62
    {0xcd3dad1b5328a2e4p-64L, 0xb3f327e9ea211034p-129L, 0x9902a58a45e27bedp-64L, 0xd0825684d6cebdaap-129L}, // 63
    {0xcc0a0e21709883a4p-64L, -0xff6ee1ee5f811c43p-136L, 0x9a9bedcdf01b38dap-64L, -0xd81850fbf0fc43aep-129L}, // 64
    {0xcad33f00658fe5e8p-64L, 0x812ef03ce99a839bp-130L, 0x9c32cba2b14156efp-64L, 0xa4ad89f0af32394dp-133L}, // 65
    {0xc99944936cf48c89p-64L, 0x8ffc9ff3259eedbdp-131L, 0x9dc738ad14204e69p-64L, -0xca74fa5e0f4fb34ep-129L}, // 66
    {0xc85c23c26ed7b6f0p-64L, 0xa77aa3623c94b411p-131L, 0x9f592e9b66a9cf90p-64L, 0xd478f54782033309p-129L}, // 67
    {0xc71be181ecd6875dp-64L, -0xe92d4f52fe19aefcp-131L, 0xa0e8a725d33c828cp-64L, 0x8fd287ecf4d0afffp-131L}, // 68
    {0xc5d882d2ee48030cp-64L, 0xf80fa51d303c6901p-129L, 0xa2759c0e79c35582p-64L, 0xa4f8656abea80b83p-129L}, // 69
    {0xc4920cc2ec38fb89p-64L, 0xd9c413ed844427e3p-131L, 0xa400072188acf49dp-64L, -0xa53a31f687f1f2e4p-130L}, // 70
    {0xc348846bbd363134p-64L, -0xe003a802c45d8fccp-129L, 0xa587e23555bb0808p-64L, 0xda05738cc59ba526p-129L}, // 71
    {0xc1fbeef380e4ffddp-64L, 0xb4c27d90e45ec880p-129L, 0xa70d272a76a8d4b7p-64L, -0x97c4dbe3b5122dd2p-130L}, // 72
    {0xc0ac518c8b6ae711p-64L, -0x8b90b8228de69d4ap-129L, 0xa88fcfebd9a8dd48p-64L, -0xe861c48830ede337p-131L}, // 73
    {0xbf59b17550a44068p-64L, 0xeb2d252cacf9e7c7p-129L, 0xaa0fd66eddb92123p-64L, 0xb0a14834e446e281p-130L}, // 74
    {0xbe0413f84f2a771cp-64L, 0xc2928d51197e9b44p-129L, 0xab8d34b36acd9872p-64L, 0x8769a1f632ebf1d7p-131L}, // 75
    {0xbcab7e6bfb2a14aap-64L, -0x9dba7516b912826dp-129L, 0xad07e4c409d08c50p-64L, -0xb8adf5089ea7b68fp-129L}, // 76
    {0xbb4ff632a908f73fp-64L, -0xfab9f18d1899b12cp-130L, 0xae7fe0b5fc786b2ep-64L, -0xd323c52a1d7eb6efp-129L}, // 77
    {0xb9f180ba77dd0751p-64L, 0xc51c26b52a105320p-129L, 0xaff522a954f2ba17p-64L, -0x988408efa4730286p-130L}, // 78
    {0xb890237d3bb3c285p-64L, -0x93d6bf58dfd280bep-129L, 0xb167a4c90d63c424p-64L, 0x99ea9276f98477a8p-129L}, // 79
    {0xb72be40067aaf2c0p-64L, 0xa1b7b6f42987afaap-129L, 0xb2d7614b1f3aaa25p-64L, -0x834a477d62078d70p-130L}, // 80
    {0xb5c4c7d4f7dae916p-64L, -0xa70f266169cb6ce6p-129L, 0xb44452709a597529p-64L, 0xb226eca8694b3a22p-133L}, // 81
    {0xb45ad4975b1294cbp-64L, -0x8d6cc2fc4dc37566p-130L, 0xb5ae7285bc10cf51p-64L, 0xaea708fd1f16f462p-129L}, // 82
};

struct Reduced {
    long double head;
    long double tail;
    unsigned quadrant; // k mod 4
};

// x - k*pi/2 for |k| < 2^24, good to about 2^-120 absolute: the head is r rounded to 64 bits
// unless r lies within a tiny fraction of an ulp of a rounding boundary.
[[gnu::always_inline]] inline Reduced SubtractHalfPis(long double x, long double k, unsigned quadrant)
{
    const long double y = x - k * PiOver2Part1; // exact
    const long double w = k * PiOver2Part2;     // exact
    // Two-sum: hi + error equals y - w exactly, whatever their magnitudes.
    const long double hi = y - w;
    const long double moved = hi - y;
    const long double error = (y - (hi - moved)) + (-w - moved);
    const long double tail = error - k * PiOver2Part3;
    const long double head = hi + tail;
    return {head, tail - (head - hi), quadrant};
}

// Cody-Waite reduction for NoReductionBound <= |x| < ReductionLimit.
[[gnu::always_inline]] inline Reduced ReduceByHalfPi(long double x)
{
    const long double shifted = x * TwoOverPi + RoundingShift;
    const long double k = shifted - RoundingShift;
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand); // the low 64 bits: 1.5*2^63 + k
    const Reduced r = SubtractHalfPis(x, k, static_cast<unsigned>(significand & 3u));
    // x*2/pi was rounded: within about 2^-64 of a half-integer k can be the farther integer,
    // leaving |r| a hair above pi/4. Exact reduction would take the other one, and the
    // quadrant decides which series is used, so follow it (almost never taken).
    const long double a = std::fabs(r.head);
    if (a >= QuarterPiHigh) [[unlikely]] {
        const long double tailOutward = r.head < 0.0L ? -r.tail : r.tail;
        if (a > QuarterPiHigh || tailOutward > QuarterPiLow) {
            const long double step = r.head < 0.0L ? -1.0L : 1.0L;
            return SubtractHalfPis(x, k + step, r.quadrant + (r.head < 0.0L ? 3u : 1u));
        }
    }
    return r;
}

// The series of l for |l| <= 1/256: l*(1 + ...) is sin l, the other cos l - 1.
inline long double SinOfSmall(long double l, long double z)
{
    return l * (1.0L + z * (S3 + z * (S5 + z * (S7 + z * (S9 + z * S11)))));
}

inline long double CosMinusOneOfSmall(long double z)
{
    return z * (C2 + z * (C4 + z * (C6 + z * (C8 + z * C10))));
}

constexpr long double Signs[2] = {1.0L, -1.0L};

// sin(r + quadrant*pi/2) for r = head + tail, |r| <= about pi/4. Both sin r and cos r are
// computed and one is picked, because with arguments spread at random a branch on the
// quadrant or on the sign of r is mispredicted more often than not and costs more than the
// few extra products.
[[gnu::always_inline]] inline long double SinOfQuadrant(long double head, long double tail, unsigned quadrant)
{
    const bool negative = head < 0.0L;
    const long double a = std::fabs(head);
    long double sinA; // sin |r|
    long double cosA;
    if (a < SmallArgument) {
        if (a < TinyArgument) {
            sinA = a;
            cosA = 1.0L;
        } else {
            // The tail (at most half an ulp of the head) is dropped, as the C library does.
            const long double z = a * a;
            sinA = a + a * (z * (S3 + z * (S5 + z * (S7 + z * (S9 + z * (S11 + z * (S13 + z * (S15 + z * S17))))))));
            cosA = 1.0L + z * (C2 + z * (C4 + z * (C6 + z * (C8 + z * (C10 + z * (C12 + z * (C14 + z * C16)))))));
        }
    } else {
        // h: the multiple of 1/128 nearest to a, a tie going up. The shift rounds to a
        // multiple of 1/128 (ties to even), without a conversion to an integer on the path
        // to the series; h - a is exact.
        long double h = (a + TableStepShift) - TableStepShift;
        long double hMinusA = h - a;
        if (hMinusA == -TableStep / 2.0L) {
            h += TableStep;
            hMinusA += TableStep;
        }
        const TablePoint& p = Table[static_cast<int>(static_cast<double>(h) * 128.0) - FirstTablePoint];
        // The tail joins l with the sign of r, by a product rather than a branch that random
        // signs would mispredict.
        const long double l = tail * Signs[negative] - hMinusA;
        const long double z = l * l;
        const long double sinL = SinOfSmall(l, z);
        const long double cosLMinusOne = CosMinusOneOfSmall(z);
        // The order of these additions is deliberate: all but the first term are small,
        // so the last addition is the only rounding that matters.
        sinA = p.sinHigh + ((p.sinLow + p.sinHigh * cosLMinusOne) + p.cosHigh * sinL);
        cosA = p.cosHigh + (p.cosLow - (p.sinHigh * sinL - p.cosHigh * cosLMinusOne));
    }
    // Quadrants 0 to 3 give sin r, cos r, -sin r, -cos r; sin r takes the sign of r.
    const bool useCos = (quadrant & 1u) != 0;
    const unsigned negate = ((quadrant >> 1) ^ static_cast<unsigned>(negative && !useCos)) & 1u;
    return (useCos ? cosA : sinA) * Signs[negate];
}

// Beyond the reduction range: the C library, after refusing what has no sine.
long double Fallback(long double x, long double (*function)(long double))
{
    if (!std::isfinite(x))
        throw FloatInvalidOperation();
    return function(x);
}

} // namespace

long double SinExt(long double x)
{
    const long double a = std::fabs(x);
    if (a < NoReductionBound)
        return x == 0.0L ? x : SinOfQuadrant(x, 0.0L, 0); // keeps the sign of -0
    if (!(a < ReductionLimit))
        return Fallback(x, sinl);
    const Reduced r = ReduceByHalfPi(x);
    return SinOfQuadrant(r.head, r.tail, r.quadrant);
}

// cos x = sin(x + pi/2): the same evaluation one quadrant on.
long double CosExt(long double x)
{
    const long double a = std::fabs(x);
    if (a < NoReductionBound)
        return SinOfQuadrant(x, 0.0L, 1);
    if (!(a < ReductionLimit))
        return Fallback(x, cosl);
    const Reduced r = ReduceByHalfPi(x);
    return SinOfQuadrant(r.head, r.tail, r.quadrant + 1);
}

} // namespace distorsia
