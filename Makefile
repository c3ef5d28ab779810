# Shortcuts for the two set-up commands of the README.
.PHONY: play test
play:
	bash scripts/play.sh
test:
	bash scripts/test.sh
