#include "app/startup.h"

int main(int argc, char** argv) {
  return zuv::RunZuv(argc, argv);
}
