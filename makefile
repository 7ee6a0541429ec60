CXX=g++
CXXFLAGS=
LINKER=$(CXX)
LDFLAGS=
LDLIBS=

main.exe:
	$(LINKER) $(LDFLAGS) -o main.exe $(LDLIBS)

