/*
 * Holds the one process-wide image codec; installing another destroys the previous one and
 * invalidates pointers to it.
 */
#include "engine/render/image_codec.h"

namespace engine {

namespace {
std::unique_ptr<ImageCodec>& Slot() {
    static std::unique_ptr<ImageCodec> codec;
    return codec;
}
}  // namespace

ImageCodec* InstalledImageCodec() { return Slot().get(); }
void InstallImageCodec(std::unique_ptr<ImageCodec> codec) { Slot() = std::move(codec); }

}  // namespace engine
