/*
 * Encodes textures to PNG or JPEG bytes and decodes such images back into textures, using the stb
 * libraries. Textures store their bottom row first while the image formats start at the top, so
 * both directions flip the rows. Failures are logged and come back as an empty vector from the
 * encoders and as null from the decoders.
 */
#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// The stb writer may deliver its output in several chunks, so each is appended to the vector
// passed as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// Rows of `channels` bytes per pixel, top row first, from a bottom-first texture (an alpha
// texture as white with its alpha, as it draws).
std::vector<std::uint8_t> TopDownRows(const Texture2D& t, int channels) {
  int w = t.width(), h = t.height();
  // Widening to size_t first keeps the product from overflowing int on very large images.
  std::vector<std::uint8_t> rows(static_cast<size_t>(w) * h * channels);
  const auto& px = t.pixels();
  const bool alpha = t.format() == TextureFormat::Alpha8;
  for (int y = 0; y < h; ++y) {
    // Flips the rows: with h = 4, output row 0 reads texture row 3 and output row 3 reads row 0.
    const std::uint8_t* src = &px[static_cast<size_t>(h - 1 - y) * w * t.bytesPerPixel()];
    std::uint8_t* dst = &rows[static_cast<size_t>(y) * w * channels];
    // An alpha texture has one byte per pixel, hence src[x]; others are read as four bytes. With
    // three channels an alpha texture comes out plain white, as its alpha has nowhere to go.
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) dst[x * channels + c] = alpha ? (c == 3 ? src[x] : 255) : src[x * 4 + c];
  }
  return rows;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Texture2D& texture) {
  std::vector<std::uint8_t> out;
  auto rows = TopDownRows(texture, 4);
  if (!stbi_write_png_to_func(AppendBytes, &out, texture.width(), texture.height(), 4, rows.data(),
                              texture.width() * 4)) {
    Log::Error("PNG encoding failed");
    out.clear();
  }
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Texture2D& texture, int quality) {
  std::vector<std::uint8_t> out;
  // JPEG carries no alpha, so the fourth channel is dropped, not blended in.
  auto rows = TopDownRows(texture, 3);
  if (!stbi_write_jpg_to_func(AppendBytes, &out, texture.width(), texture.height(), 3, rows.data(),
                              std::clamp(quality, 1, 100))) {
    Log::Error("JPEG encoding failed");
    out.clear();
  }
  return out;
}

std::shared_ptr<Texture2D> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  int w = 0, h = 0, channels = 0;
  // stb takes the length as an int, so anything larger must be turned away before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Log::Error("cannot decode " + what + ": no data");
    return nullptr;
  }
  // Asking for 4 channels makes stb expand every image to RGBA, whatever the file holds, so the
  // row copy can count on four bytes per pixel. The buffer is ours to free.
  std::uint8_t* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("cannot decode " + what + ": " + stbi_failure_reason());
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(w, h);
  auto& px = t->pixels();
  for (int y = 0; y < h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * w * 4], data + static_cast<size_t>(h - 1 - y) * w * 4,
                static_cast<size_t>(w) * 4);
  stbi_image_free(data);
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("cannot open image " + path);
    return nullptr;
  }
  // Stream buffer iterators read the raw bytes without skipping whitespace. An empty file gets
  // this far and is rejected by DecodeImage.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto t = DecodeImage(bytes, path);
  if (t) t->name = path;
  return t;
}

}  // namespace engine
