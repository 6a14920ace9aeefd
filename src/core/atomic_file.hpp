#pragma once
// Writing a finished byte stream (a sound, a lesson, a CSV table, a picture) to disk without
// ever leaving a truncated file behind.
#include <cstdint>
#include <span>
#include <string>

namespace distorsia {

// Writes the bytes, unchanged, to the file at path (UTF-8). The bytes go to a
// new temporary file in the same folder, which is flushed to disk and then renamed over
// path: an existing file is replaced only by a complete one, and any failure leaves it as
// it was and removes the temporary. An empty span gives a file of 0 bytes.
// Fails with FileWriteError: "Impossible de créer le fichier <path>" when the file cannot
// be created (missing folder, no access), "Erreur d'écriture du fichier <path>" when
// writing, flushing, closing or the final replacement fails.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace distorsia
