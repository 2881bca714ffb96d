/* Types that cross the exported interfaces of kvexport and formulix.
   Usable from C and C++. */
#ifndef KORVELIN_TYPES_H
#define KORVELIN_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Six-byte real: byte 0 the exponent biased by 129 (0: the value zero),
   bytes 1..4 mantissa bits 0-31 (least significant first), byte 5 bits 0-6
   mantissa bits 32-38 and bit 7 the sign.
   value = (-1)^s * 2^(e-129) * (1 + m/2^39). */
typedef struct KvReel6 { uint8_t octets[6]; } KvReel6;
#ifndef __cplusplus
/* In C the exported real is named Reel; C++ code uses the value type kv::Reel
   and converts with kv::VersOctets / kv::DepuisOctets. */
typedef KvReel6 Reel;
#endif

/* Length-prefixed string: byte 0 is the length (at most 255). */
typedef uint8_t ChaineK[256];

/* Set of 0..255: bit k mod 8 of byte k div 8. */
typedef uint8_t EnsembleObjetsK[32];

/* A rectangle in pixels: left, top, right, bottom. */
typedef struct KvRect { int16_t left, top, right, bottom; } KvRect;

/* Opaque platform handles (0 for none). */
typedef uintptr_t KvHandle;

#ifdef __cplusplus
}
#endif

#if defined(__GNUC__)
#define KV_EXPORT __attribute__((visibility("default")))
#else
#define KV_EXPORT
#endif

#endif
