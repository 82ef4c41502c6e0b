#pragma once

// The chart request: 37 text slots, numbered 1 to 37, that a graph window fills before each draw.

#include <QString>
#include <array>

namespace kv::graph {

class GraphParam final {
public:
    static constexpr int SlotCount = 37;

    // Slots outside 1..37 read empty and are not written.
    QString slot(int n) const { return valid(n) ? m_slots[std::size_t(n - 1)] : QString(); }
    void setSlot(int n, const QString& text) {
        if (valid(n))
            m_slots[std::size_t(n - 1)] = text;
    }

private:
    static bool valid(int n) { return n >= 1 && n <= SlotCount; }
    std::array<QString, SlotCount> m_slots;
};

} // namespace kv::graph
