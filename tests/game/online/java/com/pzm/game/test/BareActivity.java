package com.pzm.game.test;

/** An activity that offers none of the host's methods. */
public final class BareActivity {}
