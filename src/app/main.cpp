#include <cstdio>

int main() {
  std::puts("hotel: the game's start-up comes with a later change");
  return 0;
}
