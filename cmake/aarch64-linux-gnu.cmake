# Cross build for 64-bit ARM, the processor of the phones and tablets, with Debian's multiarch
# toolchain (crossbuild-essential-arm64) and the arm64 development packages (scripts/install-deps
# arm64). The test programs run under user-mode qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and CMake packages come from the cross toolchain's own root and from the
# multiarch folders (/usr/lib/aarch64-linux-gnu first, by the library architecture); programs
# (pkg-config, the code generators) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 .pc files and the architecture-independent ones, never the native ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# No -L /usr/aarch64-linux-gnu: the programs find their loader and libc at the multiarch paths, and
# pointing qemu at the cross toolchain's copy mixes two builds of libc, under which pthread_create
# never returns.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
