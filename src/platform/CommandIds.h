#pragma once
// Inside the layer only: the toolkit takes menu and tool ids below 32767 only, while the
// program's commands keep their own, larger ids; this maps between the two.

namespace CommandIds {
int ToWx(int nID);
int FromWx(int nWxID);
}  // namespace CommandIds
