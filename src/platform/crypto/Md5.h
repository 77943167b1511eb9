#pragma once
// MD5 digests as lowercase hex, on one reusable libcrypto context.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
  public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    // 32 lowercase hex digits of the digest of `bytes`; empty only if libcrypto fails (logged).
    std::string HexDigest(std::string_view bytes);

  private:
    struct Context;
    std::unique_ptr<Context> _context;
};

}  // namespace engine
