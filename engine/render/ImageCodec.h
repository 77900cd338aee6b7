// PNG and JPEG encoding of textures, and PNG/JPEG decoding into textures (through stb).
// Encoded images are stored top row first, as image files are; textures keep the bottom row first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// RGBA PNG; empty on failure.
std::vector<std::uint8_t> EncodePng(const Texture2D& texture);
// Baseline JPEG of the RGB channels (alpha dropped), quality 1..100 (clamped); empty on failure.
std::vector<std::uint8_t> EncodeJpeg(const Texture2D& texture, int quality = 75);

// A texture from PNG or JPEG bytes; nullptr (with a logged error naming `what`) when they do not decode.
std::shared_ptr<Texture2D> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& what = "image");
// Reads and decodes a file; nullptr with a logged error when it is missing or damaged.
std::shared_ptr<Texture2D> LoadTexture(const std::string& path);

}  // namespace engine
