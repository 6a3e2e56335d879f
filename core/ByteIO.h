// Field-by-field little-endian packing for data files and radio blocks.
// Never copy a C++ struct's memory: write and read each field at its offset.
//
// A record's layout is written once, as a field list that names each field
// in file order:
//
//     template <class IO, RecordOf<ScanDataType> R>
//     constexpr void Fields(IO& io, R& v) { io.U8(v.ScanMode); io.I16(v.Count); ... }
//
// The same list is walked by ByteWriter (R deduced const), by ByteReader and,
// at compile time, by FieldCounter, which adds up the packed size.
#pragma once

#include "core/FixStr.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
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
    // The same, into a field (for field lists).
    void U8(uint8_t& v) { v = U8(); }
    void I16(int16_t& v) { v = I16(); }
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

// ---- Field lists ------------------------------------------------------------

// R is the record T, const (for writing) or not (for reading).
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// Adds up the bytes of a field list.
class FieldCounter {
public:
    constexpr void U8(uint8_t) { n_ += 1; }
    constexpr void I16(int16_t) { n_ += 2; }
    template <size_t N>
    constexpr void Fix(const FixStr<N>&) { n_ += N; }
    constexpr size_t Size() const { return n_; }

private:
    size_t n_ = 0;
};

// The packed size of record T by its field list, usable in static_assert.
template <class T>
constexpr size_t PackedSize()
{
    const T v{};
    FieldCounter io;
    Fields(io, v);
    return io.Size();
}

template <class T>
void WriteFields(ByteWriter& w, const T& v)
{
    Fields(w, v);
}

// False when the input ran short (the fields past the end read as 0).
template <class T>
bool ReadFields(ByteReader& r, T& v)
{
    Fields(r, v);
    return !r.Failed();
}
