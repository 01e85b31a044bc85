// The preference store's file from anywhere: as raw bytes, and sealed as a
// well-formed record so the decoding behind the checksum is reached. Decoded
// values must encode back to the same values.

#include <cstdint>

#include "base/byte_codec.h"
#include "base/key_value_store.h"
#include "fuzz/fuzz_support.h"

namespace {
void TryDecode(std::string_view bytes) {
    base::KeyValueStore::Values values{{"kept", 1}};
    if (!base::KeyValueStore::Decode(bytes, values)) {
        fuzz::Check(values.size() == 1 && values.count("kept") == 1, "a failed decode leaves the values alone");
        return;
    }
    base::KeyValueStore::Values again;
    fuzz::Check(base::KeyValueStore::Decode(base::KeyValueStore::Encode(values), again) && again == values,
                "decoded preferences encode back to themselves");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const std::string_view bytes = fuzz::AsText(data, size);
    TryDecode(bytes);
    TryDecode(base::SealRecord("PZMK", 1, bytes));
    return 0;
}
