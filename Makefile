# retaguarda-pdv: set-up, build, run and test on Debian 12.
#   make run   installs what is missing, builds, opens the back office on the demo database
#   make test  installs what is missing, builds, runs every test
SHELL := /bin/bash
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
PACKAGES := cmake ninja-build ccache g++ pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
  libsqlite3-dev libqpdf-dev qpdf libfreexl-dev xvfb xauth poppler-utils \
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core gsoap libgsoap-dev \
  python3-xlrd python3-olefile libpq-dev postgresql-15

# ccache shared between clones (CI builds in a fresh clone beside this one)
export CCACHE_BASEDIR := $(abspath $(CURDIR)/..)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE ?= 5G

.PHONY: setup configure build run test bench clean

setup:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

# The demo's offline terminals answer through the stand-in terminal service on
# 127.0.0.1:8099 ("working") and the demo companies' Manager eDoc through the
# stand-in Manager on 127.0.0.1:8098, for as long as the back office runs, as a
# shop's would: payment forms can be changed at once and the "NFe" page shows a
# status. A service started by hand beforehand (see the README) keeps its port.
TERMINAL_PORT ?= 8099
MANAGER_PORT ?= 8098
run: build
	@$(BUILD_DIR)/bin/retaguarda terminal-service --port $(TERMINAL_PORT) --status true >/dev/null 2>&1 & svc=$$!; \
	$(BUILD_DIR)/bin/retaguarda manager-service --port $(MANAGER_PORT) >/dev/null 2>&1 & mgr=$$!; \
	$(BUILD_DIR)/bin/retaguarda $(ARGS); rc=$$?; \
	kill $$svc $$mgr 2>/dev/null; wait $$svc $$mgr 2>/dev/null; exit $$rc

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen RG_REQUIRE_PG=1 ctest --output-on-failure -j2 --timeout 600

bench: build
	cmake --build $(BUILD_DIR) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR)
