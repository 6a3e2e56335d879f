// Field-by-field little-endian packing for data files and radio blocks.
// Never copy a C++ struct's memory: write and read each field at its offset.
#pragma once

#include "core/FixStr.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(unsigned v) { out_.push_back(static_cast<uint8_t>(v)); }
    void I16(int v)
    {
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
        out_.push_back(static_cast<uint8_t>(u & 0xFF));
        out_.push_back(static_cast<uint8_t>(u >> 8));
    }
    void U16(unsigned v) { I16(static_cast<int16_t>(static_cast<uint16_t>(v))); }
    void Bytes(const void* p, size_t n)
    {
        const auto* c = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), c, c + n);
    }
    template <size_t N>
    void Fix(const FixStr<N>& s) { Bytes(s.b.data(), N); }
    size_t Size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

// Reads fields in order; reading past the end yields zero bytes and sets
// Failed(), so a short input is detected once, after the whole record.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : p_(data), n_(size) {}
    explicit ByteReader(const std::vector<uint8_t>& v) : p_(v.data()), n_(v.size()) {}
    uint8_t U8()
    {
        if (pos_ >= n_) { failed_ = true; ++pos_; return 0; }
        return p_[pos_++];
    }
    int16_t I16()
    {
        const unsigned lo = U8();
        const unsigned hi = U8();
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    uint16_t U16() { return static_cast<uint16_t>(I16()); }
    void Bytes(void* dst, size_t n)
    {
        auto* d = static_cast<uint8_t*>(dst);
        for (size_t i = 0; i < n; ++i)
            d[i] = U8();
    }
    template <size_t N>
    void Fix(FixStr<N>& s) { Bytes(s.b.data(), N); }
    void Skip(size_t n) { for (size_t i = 0; i < n; ++i) U8(); }
    size_t Pos() const { return pos_; }
    size_t Remaining() const { return pos_ >= n_ ? 0 : n_ - pos_; }
    bool Failed() const { return failed_; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
    bool failed_ = false;
};
